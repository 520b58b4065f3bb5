/*
 * Forwards ticks to script and matches one console word on a local view of the command.
 */
#include "VNNetSessions.h"

#include "URL.h"

#include "Platform/Core/Exec.h"

void UVNNetSessions::Tick(float DeltaSeconds)
{
    eventTick(DeltaSeconds);
}

bool UVNNetSessions::Exec(const FString& Command)
{
    std::u16string_view Stream = Command.View();
    return ParseCommand(Stream, u"VNNetSessions");
}
