// The engine's on-screen debug messages: lines shown for a time in a colour, each under a key, so that a
// message repeated under its key replaces its line instead of adding one. There is no screen in the stand-in;
// the lines are kept for whoever reads them, and each is written to the log once when it is added.
#pragma once

#include "Platform/Core/Containers/String.h"

#include <cstdint>
#include <map>

struct FOnScreenMessage
{
    FString Text;
    float TimeToDisplay = 0.0f; // seconds
    uint32 Color = 0;           // 0xAARRGGBB
};

namespace FOnScreenMessages
{
inline constexpr uint32 White = 0xFFFFFFFFu;

void Add(std::uint64_t Key, float TimeToDisplay, uint32 Color, const FString& Text);
const std::map<std::uint64_t, FOnScreenMessage>& All();
void Clear();
} // namespace FOnScreenMessages
