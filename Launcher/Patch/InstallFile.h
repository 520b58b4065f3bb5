// Putting a downloaded file in place: decoded in the working folder, checked against its list entry,
// then moved over the installed file in one step.
#pragma once

#include "Launcher/Core/UpdateList.h"

#include <string>

namespace Launcher
{
// Number shown in message 42 when a decoded file does not match its list entry.
constexpr int DecodedMismatch = 2;

// The decoded file's size and CRC are those of the entry. The CRC is compared as a number.
bool MatchesEntry(const std::string& Path, const UpdateListEntry& Entry);

// Installs "<root>__temp\_primary\<name>.mz" as "<root><name>". The launcher's own file replaces the
// running program: the old one is renamed only once the new one is ready, and renamed back at once
// when the new one cannot take its place.
bool InstallDownloadedEntry(UpdateListEntry& Entry);

// Moves a finished, checked file over an installed one with the given times.
bool PlaceFinishedFile(const std::string& Finished, const std::string& Installed, const FFileTime& Time,
                       bool bIsLauncher);
} // namespace Launcher
