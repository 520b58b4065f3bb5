// The library's own debug output: a severity threshold and one sink that the program supplies.
#pragma once

#include <functional>
#include <string>

namespace Xmpp
{
enum class Severity : int
{
    Sensitive = 0,
    Verbose = 1,
    Info = 2,
    Warning = 3,
    Error = 4,
};

using LogSink = std::function<void(Severity, const std::string&)>;

void SetLogSink(LogSink Sink);
// Lines below the threshold are not written.
void SetLogThreshold(Severity Threshold);
Severity GetLogThreshold();
bool IsLogged(Severity Level);
void Log(Severity Level, const std::string& Text);
} // namespace Xmpp
