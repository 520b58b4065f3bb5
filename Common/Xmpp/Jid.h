// An XMPP address: node@domain/resource. A parsed address keeps its text as given; comparisons of the node
// and the domain ignore ASCII case, as servers treat them.
#pragma once

#include <string>
#include <string_view>

namespace Xmpp
{
class Jid
{
public:
    Jid() = default;
    Jid(std::string Node, std::string Domain, std::string Resource);
    // Splits text at the first '@' before any '/', and at the first '/'. An invalid text gives the empty,
    // invalid address.
    static Jid Parse(std::string_view Text);

    const std::string& Node() const { return NodePart; }
    const std::string& Domain() const { return DomainPart; }
    const std::string& Resource() const { return ResourcePart; }
    bool IsValid() const { return bValid; }
    bool IsBare() const { return ResourcePart.empty(); }
    bool IsEmpty() const { return NodePart.empty() && DomainPart.empty() && ResourcePart.empty(); }
    Jid Bare() const;
    // node@domain/resource, an empty node or resource left out with its separator.
    std::string Str() const;

    // Same address: node and domain without regard to ASCII case, the resource exactly.
    bool SameAs(const Jid& Other) const;
    // Same domain, without regard to ASCII case.
    bool SameDomain(const Jid& Other) const;
    friend bool operator==(const Jid& A, const Jid& B) { return A.SameAs(B); }
    // Orders by domain, node, then resource, the first two without regard to ASCII case.
    friend bool operator<(const Jid& A, const Jid& B);

    // The most bytes of each part (the standard's limit).
    static constexpr std::size_t MaxPartBytes = 1023;

private:
    std::string NodePart;
    std::string DomainPart;
    std::string ResourcePart;
    bool bValid = false;
};
} // namespace Xmpp
