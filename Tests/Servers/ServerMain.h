// What the local servers' programs share: reading their "--name=value" arguments and running a server until
// the program is stopped (SIGINT or SIGTERM).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ServerMain
{
// True when Argument starts with Name (which ends in '='); Value is then the rest.
bool Option(const char* Argument, const char* Name, std::string& Value);
// The same for a whole number.
bool Option(const char* Argument, const char* Name, int32_t& Value);
// Reports an argument no option takes; the exit code for it.
int UnknownArgument(const char* Argument);
// Listens, then polls every two milliseconds until the program is stopped. Label names the server in the
// "cannot listen" and "stopped" lines. The exit code: 0 once stopped, 1 when it cannot listen.
int Run(const char* Label, const std::function<bool()>& Listen, const std::function<void()>& Poll);
} // namespace ServerMain
