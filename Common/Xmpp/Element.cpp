#include "Element.h"

#include "Platform/Core/Utf8.h"

#include <cstdint>

namespace Xmpp
{
Element::Element(QName InName)
    : ElementName(std::move(InName))
{
}

Element::Element(std::string_view Ns, std::string_view Local)
    : ElementName{std::string(Ns), std::string(Local)}
{
}

Element::Element(const Element& Other)
    : ElementName(Other.ElementName)
    , Attrs(Other.Attrs)
{
    Nodes.reserve(Other.Nodes.size());
    for (const Node& Item : Other.Nodes)
    {
        Nodes.push_back({Item.Child ? std::make_unique<Element>(*Item.Child) : nullptr, Item.Text});
    }
}

Element& Element::operator=(const Element& Other)
{
    if (this != &Other)
    {
        Element Copy(Other);
        *this = std::move(Copy);
    }
    return *this;
}

Element::~Element() = default;

bool Element::Is(std::string_view Ns, std::string_view Local) const
{
    return ElementName.Ns == Ns && ElementName.Local == Local;
}

const std::string* Element::Attr(std::string_view Local) const
{
    for (const Attribute& Item : Attrs)
    {
        if (Item.Name.Ns.empty() && Item.Name.Local == Local)
        {
            return &Item.Value;
        }
    }
    return nullptr;
}

std::string Element::AttrOr(std::string_view Local, std::string_view Fallback) const
{
    const std::string* Value = Attr(Local);
    return Value ? *Value : std::string(Fallback);
}

Element& Element::SetAttr(std::string_view Local, std::string_view Value)
{
    return SetAttr(QName{{}, std::string(Local)}, Value);
}

Element& Element::SetAttr(QName Name, std::string_view Value)
{
    for (Attribute& Item : Attrs)
    {
        if (Item.Name == Name)
        {
            Item.Value = Value;
            return *this;
        }
    }
    Attrs.push_back({std::move(Name), std::string(Value)});
    return *this;
}

const Element* Element::FirstChild(std::string_view Ns, std::string_view Local) const
{
    for (const Node& Item : Nodes)
    {
        if (Item.Child && Item.Child->Is(Ns, Local))
        {
            return Item.Child.get();
        }
    }
    return nullptr;
}

const Element* Element::FirstElement() const
{
    for (const Node& Item : Nodes)
    {
        if (Item.Child)
        {
            return Item.Child.get();
        }
    }
    return nullptr;
}

std::vector<const Element*> Element::ChildrenNamed(std::string_view Ns, std::string_view Local) const
{
    std::vector<const Element*> Found;
    for (const Node& Item : Nodes)
    {
        if (Item.Child && Item.Child->Is(Ns, Local))
        {
            Found.push_back(Item.Child.get());
        }
    }
    return Found;
}

std::string Element::Text() const
{
    std::string Joined;
    for (const Node& Item : Nodes)
    {
        if (!Item.Child)
        {
            Joined += Item.Text;
        }
    }
    return Joined;
}

std::string Element::ChildText(std::string_view Ns, std::string_view Local) const
{
    const Element* Child = FirstChild(Ns, Local);
    return Child ? Child->Text() : std::string();
}

Element& Element::AddChild(Element Child)
{
    Nodes.push_back({std::make_unique<Element>(std::move(Child)), {}});
    return *Nodes.back().Child;
}

Element& Element::AddChild(std::string_view Ns, std::string_view Local)
{
    return AddChild(Element(Ns, Local));
}

Element& Element::AddText(std::string_view Text)
{
    if (!Nodes.empty() && !Nodes.back().Child)
    {
        Nodes.back().Text += Text;
    }
    else
    {
        Nodes.push_back({nullptr, std::string(Text)});
    }
    return *this;
}

namespace
{
// Length of the well-formed UTF-8 sequence at Text[Index] that XML allows (no surrogates, no U+FFFE or
// U+FFFF), or 0.
std::size_t XmlCharLength(std::string_view Text, std::size_t Index)
{
    const FUtf8Char Char = DecodeUtf8At(Text, Index);
    return Char.Code == 0xFFFE || Char.Code == 0xFFFF ? 0 : Char.Length;
}
} // namespace

void AppendEscaped(std::string& Out, std::string_view Text)
{
    for (std::size_t Index = 0; Index < Text.size(); ++Index)
    {
        const char C = Text[Index];
        if (static_cast<unsigned char>(C) >= 0x80)
        {
            // Text that is no XML (broken UTF-8, forbidden characters) becomes '?', so nothing a caller
            // passes can end the stream.
            const std::size_t Length = XmlCharLength(Text, Index);
            if (Length == 0)
            {
                Out += '?';
            }
            else
            {
                Out.append(Text.substr(Index, Length));
                Index += Length - 1;
            }
            continue;
        }
        switch (C)
        {
        case '&':
            Out += "&amp;";
            break;
        case '<':
            Out += "&lt;";
            break;
        case '>':
            Out += "&gt;";
            break;
        case '"':
            Out += "&quot;";
            break;
        case '\'':
            Out += "&apos;";
            break;
        default:
            // Controls other than tab, line feed and carriage return cannot appear in XML 1.0 at all.
            if (static_cast<unsigned char>(C) < 0x20 && C != '\t' && C != '\n' && C != '\r')
            {
                Out += '?';
            }
            else
            {
                Out += C;
            }
        }
    }
}

std::string Element::Str(std::string_view InheritedNs) const
{
    std::string Out;
    AppendTo(Out, InheritedNs);
    return Out;
}

void Element::AppendTo(std::string& Out, std::string_view InheritedNs) const
{
    Out += '<';
    Out += ElementName.Local;
    if (ElementName.Ns != InheritedNs)
    {
        Out += " xmlns=\"";
        AppendEscaped(Out, ElementName.Ns);
        Out += '"';
    }
    int Prefixes = 0;
    for (const Attribute& Item : Attrs)
    {
        Out += ' ';
        if (Item.Name.Ns == NsXml)
        {
            Out += "xml:";
        }
        else if (!Item.Name.Ns.empty())
        {
            // An attribute in a namespace needs a prefix of its own.
            const std::string Prefix = "a" + std::to_string(Prefixes++);
            Out += "xmlns:" + Prefix + "=\"";
            AppendEscaped(Out, Item.Name.Ns);
            Out += "\" " + Prefix + ":";
        }
        Out += Item.Name.Local;
        Out += "=\"";
        AppendEscaped(Out, Item.Value);
        Out += '"';
    }
    if (Nodes.empty())
    {
        Out += "/>";
        return;
    }
    Out += '>';
    for (const Node& Item : Nodes)
    {
        if (Item.Child)
        {
            Item.Child->AppendTo(Out, ElementName.Ns);
        }
        else
        {
            AppendEscaped(Out, Item.Text);
        }
    }
    Out += "</";
    Out += ElementName.Local;
    Out += '>';
}
} // namespace Xmpp
