#include "Error.h"

#include "Log.h"

#include <cstdio>
#include <cstdlib>

// Status of a program ended by a fatal error.
constexpr int FatalExitCode = 3;

void appFatal(const std::string& Message)
{
    FLog::Get().Write(NAME_Critical, Message);
    std::fprintf(stderr, "Fatal error: %s\n", Message.c_str());
    std::fflush(nullptr);
    std::_Exit(FatalExitCode);
}
