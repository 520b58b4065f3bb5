#include "Utf8.h"

#include <algorithm>
#include <utf8.h>

namespace
{
// The longest sequence UTF-8 has.
constexpr std::size_t MaxSequenceBytes = 4;
} // namespace

FUtf8Char DecodeUtf8At(std::string_view Text, std::size_t Index)
{
    if (Index >= Text.size())
    {
        return {};
    }
    const char* const Start = Text.data() + Index;
    // The window holds the whole first sequence wherever Text does; the first invalid place is its start
    // exactly when that sequence is no UTF-8.
    const char* const WindowEnd = Start + std::min(MaxSequenceBytes, Text.size() - Index);
    if (utf8::find_invalid(Start, WindowEnd) == Start)
    {
        return {};
    }
    const char* Next = Start;
    const uint32 Code = utf8::unchecked::next(Next);
    return {Code, static_cast<std::size_t>(Next - Start)};
}
