#include "Element.h"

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
    const auto Lead = static_cast<unsigned char>(Text[Index]);
    std::size_t Length = 0;
    uint32_t Code = 0;
    if (Lead >= 0xC2 && Lead <= 0xDF)
    {
        Length = 2;
        Code = Lead & 0x1Fu;
    }
    else if (Lead >= 0xE0 && Lead <= 0xEF)
    {
        Length = 3;
        Code = Lead & 0x0Fu;
    }
    else if (Lead >= 0xF0 && Lead <= 0xF4)
    {
        Length = 4;
        Code = Lead & 0x07u;
    }
    else
    {
        return 0;
    }
    if (Index + Length > Text.size())
    {
        return 0;
    }
    for (std::size_t Offset = 1; Offset < Length; ++Offset)
    {
        const auto Next = static_cast<unsigned char>(Text[Index + Offset]);
        if ((Next & 0xC0u) != 0x80u)
        {
            return 0;
        }
        Code = (Code << 6) | (Next & 0x3Fu);
    }
    const uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool bForbidden = Code < Smallest[Length] || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF) ||
                            Code == 0xFFFE || Code == 0xFFFF;
    return bForbidden ? 0 : Length;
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
