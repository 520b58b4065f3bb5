// An XML element of the stream: a qualified name, attributes in document order, and children that are
// elements or text. Stanzas are built and read as these trees.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Xmpp
{
// The namespaces the stream uses.
inline constexpr std::string_view NsClient = "jabber:client";
inline constexpr std::string_view NsStream = "http://etherx.jabber.org/streams";
inline constexpr std::string_view NsXml = "http://www.w3.org/XML/1998/namespace";
inline constexpr std::string_view NsTls = "urn:ietf:params:xml:ns:xmpp-tls";
inline constexpr std::string_view NsSasl = "urn:ietf:params:xml:ns:xmpp-sasl";
inline constexpr std::string_view NsBind = "urn:ietf:params:xml:ns:xmpp-bind";
inline constexpr std::string_view NsSession = "urn:ietf:params:xml:ns:xmpp-session";
inline constexpr std::string_view NsStanzas = "urn:ietf:params:xml:ns:xmpp-stanzas";
inline constexpr std::string_view NsRoster = "jabber:iq:roster";
inline constexpr std::string_view NsPrivacy = "jabber:iq:privacy";
inline constexpr std::string_view NsVcard = "vcard-temp";
inline constexpr std::string_view NsPing = "urn:xmpp:ping";
inline constexpr std::string_view NsDiscoItems = "http://jabber.org/protocol/disco#items";
inline constexpr std::string_view NsDiscoInfo = "http://jabber.org/protocol/disco#info";
inline constexpr std::string_view NsMuc = "http://jabber.org/protocol/muc";
inline constexpr std::string_view NsMucUser = "http://jabber.org/protocol/muc#user";
inline constexpr std::string_view NsMucOwner = "http://jabber.org/protocol/muc#owner";
inline constexpr std::string_view NsData = "jabber:x:data";
inline constexpr std::string_view NsDelay = "jabber:x:delay";
inline constexpr std::string_view NsCaps = "http://jabber.org/protocol/caps";
inline constexpr std::string_view NsNick = "http://jabber.org/protocol/nick";

struct QName
{
    std::string Ns;
    std::string Local;

    friend bool operator==(const QName&, const QName&) = default;
};

struct Attribute
{
    QName Name;
    std::string Value;
};

class Element
{
public:
    explicit Element(QName InName);
    Element(std::string_view Ns, std::string_view Local);
    Element(const Element& Other);
    Element& operator=(const Element& Other);
    Element(Element&&) noexcept = default;
    Element& operator=(Element&&) noexcept = default;
    ~Element();

    const QName& Name() const { return ElementName; }
    bool Is(std::string_view Ns, std::string_view Local) const;

    // An attribute without a namespace, or null.
    const std::string* Attr(std::string_view Local) const;
    std::string AttrOr(std::string_view Local, std::string_view Fallback = {}) const;
    bool HasAttr(std::string_view Local) const { return Attr(Local) != nullptr; }
    // Sets an attribute without a namespace, keeping its place when it exists.
    Element& SetAttr(std::string_view Local, std::string_view Value);
    Element& SetAttr(QName Name, std::string_view Value);
    // Appends an attribute the element does not have yet (the parser's, whose names expat keeps unique).
    void AddAttr(QName Name, std::string Value) { Attrs.push_back({std::move(Name), std::move(Value)}); }
    void ReserveAttrs(std::size_t Count) { Attrs.reserve(Count); }
    // Whether an attribute without a namespace has exactly this value.
    bool AttrIs(std::string_view Local, std::string_view Value) const
    {
        const std::string* Found = Attr(Local);
        return Found && *Found == Value;
    }
    const std::vector<Attribute>& Attributes() const { return Attrs; }

    // Children in document order; a text child has no element.
    struct Node
    {
        std::unique_ptr<Element> Child;
        std::string Text;
    };
    const std::vector<Node>& Children() const { return Nodes; }
    const Element* FirstChild(std::string_view Ns, std::string_view Local) const;
    const Element* FirstElement() const;
    std::vector<const Element*> ChildrenNamed(std::string_view Ns, std::string_view Local) const;
    // The element's own text children, joined.
    std::string Text() const;
    // The text of the first such child, or empty.
    std::string ChildText(std::string_view Ns, std::string_view Local) const;

    Element& AddChild(Element Child);
    Element& AddChild(std::string_view Ns, std::string_view Local);
    Element& AddText(std::string_view Text);

    // The element as XML. Namespaces the parent (or, at the top, InheritedNs) already has are not repeated.
    std::string Str(std::string_view InheritedNs = NsClient) const;
    void AppendTo(std::string& Out, std::string_view InheritedNs) const;

private:
    QName ElementName;
    std::vector<Attribute> Attrs;
    std::vector<Node> Nodes;
};

// Escapes text for element content and attribute values.
void AppendEscaped(std::string& Out, std::string_view Text);
} // namespace Xmpp
