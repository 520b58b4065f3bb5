// The file list comes from the patch server: no text may crash the parser, and what it accepts must be
// safe to use as paths below the game root.
#include "Launcher/Core/PathRules.h"
#include "Launcher/Core/UpdateList.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    Launcher::FParsedList List;
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    if (Launcher::ParseUpdateListText(Text, List))
    {
        for (const Launcher::UpdateListEntry& Entry : List.Entries)
        {
            if (!Launcher::IsSafeRelativeName(Entry.RelativePath) || Entry.CrcText.empty())
            {
                std::abort();
            }
        }
    }
    (void)Launcher::ReadListVersion(Text);
    return 0;
}
