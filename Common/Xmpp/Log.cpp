#include "Log.h"

namespace Xmpp
{
namespace
{
LogSink& Sink()
{
    static LogSink Current;
    return Current;
}
Severity GThreshold = Severity::Info;
} // namespace

void SetLogSink(LogSink NewSink)
{
    Sink() = std::move(NewSink);
}

void SetLogThreshold(Severity Threshold)
{
    GThreshold = Threshold;
}

Severity GetLogThreshold()
{
    return GThreshold;
}

bool IsLogged(Severity Level)
{
    return Level >= GThreshold && Sink();
}

void Log(Severity Level, const std::string& Text)
{
    if (IsLogged(Level))
    {
        Sink()(Level, Text);
    }
}
} // namespace Xmpp
