#include "Jid.h"

#include <algorithm>

namespace Xmpp
{
namespace
{
char LowerAscii(char C)
{
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

int CompareNoCase(std::string_view A, std::string_view B)
{
    const std::size_t Count = std::min(A.size(), B.size());
    for (std::size_t Index = 0; Index < Count; ++Index)
    {
        const char X = LowerAscii(A[Index]);
        const char Y = LowerAscii(B[Index]);
        if (X != Y)
        {
            return static_cast<unsigned char>(X) < static_cast<unsigned char>(Y) ? -1 : 1;
        }
    }
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

// Characters a node may not hold (the node profile's excluded ASCII), and controls anywhere.
bool IsValidNode(std::string_view Node)
{
    if (Node.size() > Jid::MaxPartBytes)
    {
        return false;
    }
    return std::none_of(Node.begin(), Node.end(),
                        [](char C)
                        {
                            const auto U = static_cast<unsigned char>(C);
                            return U <= 0x20 || U == 0x7F || C == '"' || C == '&' || C == '\'' || C == '/' ||
                                   C == ':' || C == '<' || C == '>' || C == '@';
                        });
}

bool IsValidDomain(std::string_view Domain)
{
    if (Domain.empty() || Domain.size() > Jid::MaxPartBytes || Domain.front() == '.' || Domain.back() == '.')
    {
        return false;
    }
    char Previous = 0;
    for (const char C : Domain)
    {
        const auto U = static_cast<unsigned char>(C);
        const bool bAllowed = U >= 0x80 || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') ||
                              C == '-' || C == '.' || C == '_' || C == '[' || C == ']' || C == ':';
        if (!bAllowed || (C == '.' && Previous == '.'))
        {
            return false;
        }
        Previous = C;
    }
    return true;
}

bool IsValidResource(std::string_view Resource)
{
    return Resource.size() <= Jid::MaxPartBytes &&
           std::none_of(Resource.begin(), Resource.end(),
                        [](char C) { return static_cast<unsigned char>(C) < 0x20 || C == 0x7F; });
}
} // namespace

Jid::Jid(std::string Node, std::string Domain, std::string Resource)
    : NodePart(std::move(Node))
    , DomainPart(std::move(Domain))
    , ResourcePart(std::move(Resource))
{
    bValid = IsValidNode(NodePart) && IsValidDomain(DomainPart) && IsValidResource(ResourcePart);
    if (!bValid)
    {
        NodePart.clear();
        DomainPart.clear();
        ResourcePart.clear();
    }
}

Jid Jid::Parse(std::string_view Text)
{
    const std::size_t Slash = Text.find('/');
    const std::string_view Address = Text.substr(0, Slash);
    const std::size_t At = Address.find('@');
    std::string_view Node;
    std::string_view Domain = Address;
    if (At != std::string_view::npos)
    {
        Node = Address.substr(0, At);
        Domain = Address.substr(At + 1);
        if (Node.empty())
        {
            return Jid();
        }
    }
    std::string_view Resource;
    if (Slash != std::string_view::npos)
    {
        Resource = Text.substr(Slash + 1);
        if (Resource.empty())
        {
            return Jid();
        }
    }
    return Jid(std::string(Node), std::string(Domain), std::string(Resource));
}

Jid Jid::Bare() const
{
    Jid Result = *this;
    Result.ResourcePart.clear();
    return Result;
}

std::string Jid::Str() const
{
    std::string Text;
    if (!NodePart.empty())
    {
        Text += NodePart;
        Text += '@';
    }
    Text += DomainPart;
    if (!ResourcePart.empty())
    {
        Text += '/';
        Text += ResourcePart;
    }
    return Text;
}

bool Jid::SameAs(const Jid& Other) const
{
    return bValid == Other.bValid && CompareNoCase(NodePart, Other.NodePart) == 0 &&
           CompareNoCase(DomainPart, Other.DomainPart) == 0 && ResourcePart == Other.ResourcePart;
}

bool Jid::SameDomain(const Jid& Other) const
{
    return CompareNoCase(DomainPart, Other.DomainPart) == 0;
}

bool operator<(const Jid& A, const Jid& B)
{
    if (const int Domain = CompareNoCase(A.DomainPart, B.DomainPart); Domain != 0)
    {
        return Domain < 0;
    }
    if (const int Node = CompareNoCase(A.NodePart, B.NodePart); Node != 0)
    {
        return Node < 0;
    }
    return A.ResourcePart < B.ResourcePart;
}
} // namespace Xmpp
