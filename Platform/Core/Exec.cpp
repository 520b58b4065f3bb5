#include "Exec.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<FSelfRegisteringExec*>& Registered()
{
    static std::vector<FSelfRegisteringExec*> Execs;
    return Execs;
}

void SkipBlanks(std::u16string_view& Stream)
{
    while (!Stream.empty() && (Stream.front() == ' ' || Stream.front() == '\t'))
    {
        Stream.remove_prefix(1);
    }
}
} // namespace

FSelfRegisteringExec::FSelfRegisteringExec()
{
    Registered().push_back(this);
}

FSelfRegisteringExec::~FSelfRegisteringExec()
{
    std::erase(Registered(), this);
}

bool FSelfRegisteringExec::StaticExec(std::u16string_view Command)
{
    // A handler may register or unregister others; walk a copy.
    const std::vector<FSelfRegisteringExec*> Execs = Registered();
    return std::any_of(Execs.begin(), Execs.end(),
                       [Command](FSelfRegisteringExec* Exec) {
                           return std::find(Registered().begin(), Registered().end(), Exec) != Registered().end() &&
                                  Exec->Exec(Command);
                       });
}

bool ParseCommand(std::u16string_view& Stream, std::u16string_view Match)
{
    std::u16string_view Rest = Stream;
    SkipBlanks(Rest);
    if (Rest.size() < Match.size() || !FString(Rest.substr(0, Match.size())).EqualsIgnoreCase(Match))
    {
        return false;
    }
    if (Rest.size() > Match.size() && IsAsciiAlnum(Rest[Match.size()]))
    {
        return false;
    }
    Rest.remove_prefix(Match.size());
    SkipBlanks(Rest);
    Stream = Rest;
    return true;
}

FString ParseToken(std::u16string_view& Stream)
{
    SkipBlanks(Stream);
    std::size_t End = 0;
    while (End < Stream.size() && Stream[End] != ' ' && Stream[End] != '\t')
    {
        ++End;
    }
    FString Token(Stream.substr(0, End));
    Stream.remove_prefix(End);
    SkipBlanks(Stream);
    return Token;
}
