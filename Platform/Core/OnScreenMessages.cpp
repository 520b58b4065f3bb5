/*
 * Keeps the debug lines in one map, created on first use; an add under a key already present
 * overwrites that line's text, time and colour, and still logs it.
 */
#include "OnScreenMessages.h"

#include "Log.h"

namespace
{
std::map<std::uint64_t, FOnScreenMessage>& Messages()
{
    static std::map<std::uint64_t, FOnScreenMessage> Lines;
    return Lines;
}
} // namespace

namespace FOnScreenMessages
{
void Add(std::uint64_t Key, float TimeToDisplay, uint32 Color, const FString& Text)
{
    Messages()[Key] = {Text, TimeToDisplay, Color};
    VLog(NAME_Log, "%s", Text);
}

const std::map<std::uint64_t, FOnScreenMessage>& All()
{
    return Messages();
}

void Clear()
{
    Messages().clear();
}
} // namespace FOnScreenMessages
