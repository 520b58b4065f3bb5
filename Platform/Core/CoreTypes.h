// Fixed-width types and the engine's character type, shared by every module.
#pragma once

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;

// Engine text is UTF-16 on every system, so script-visible layouts and wire text match.
using TCHAR = char16_t;
using ANSICHAR = char;

#define TEXT(Literal) u##Literal

// Members that script also declares are laid out on 4-byte boundaries; see Docs/Architecture.md.
#define SCRIPT_ALIGN 4
