// Console commands. Anything that answers commands is an FExec; self-registering ones are asked by the engine
// after its own commands, in registration order, until one handles the line.
#pragma once

#include "Containers/String.h"
#include "Log.h"

#include <string_view>

class FExec
{
public:
    virtual ~FExec() = default;
    // True when the command was handled. Output goes to the log.
    virtual bool Exec(std::u16string_view Command) = 0;
};

class FSelfRegisteringExec : public FExec
{
public:
    FSelfRegisteringExec();
    ~FSelfRegisteringExec() override;
    FSelfRegisteringExec(const FSelfRegisteringExec&) = delete;
    FSelfRegisteringExec& operator=(const FSelfRegisteringExec&) = delete;

    static bool StaticExec(std::u16string_view Command);
};

// Matches the word Match at the start of Stream (case ignored, blanks skipped) and advances past it and the
// blanks after it. The word must end there: "NETFLOODX" does not match "NETFLOOD".
bool ParseCommand(std::u16string_view& Stream, std::u16string_view Match);
// Takes the next blank-separated word from Stream.
FString ParseToken(std::u16string_view& Stream);
