// Console commands typed on standard input. A reader thread collects whole lines; the game thread takes them
// without waiting. The end of input stops the reader and nothing else.
#pragma once

#include "Containers/String.h"

#include <optional>

namespace FConsoleInput
{
void Start();
std::optional<FString> PopLine();
} // namespace FConsoleInput
