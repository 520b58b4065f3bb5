#include "MessageTable.h"

#include "Launcher/Core/Deployment.h"

#include <algorithm>
#include <cstring>

namespace Launcher
{
namespace
{
constexpr std::array<const char*, BuiltInMessageCount> BuiltInTexts = {
    "MS Sans Serif",
    "Vantor launcher",
    DeploymentMainPage,
    DeploymentNoticePage,
    DeploymentSignUpPage,
    DeploymentItemMallPage,
    "Can not open file list.",
    "Comparing files.",
    "Start downloading",
    "%s file creation error",
    "%s(Update complete)",
    "Updating files...",
    "Unable to download file.\nPlease check your internet connection and try again.",
    "Disconnected from patch server.",
    "Failed to connect to the patch server.\nPlease try again.",
    "Unable to download files.\nPlease try again.",
    "Downloaded file size does not match.\nPlease restart the launcher program.",
    "Vantor launcher",
    "Ok",
    "Connecting to internet...",
    "Failed to connect to internet.",
    "Unable to run executable file.(Error#%d)",
    "Test server",
    "%s(Updating...)",
    "Checking temporary file folders...",
    "Downloading files : %s",
    "Update is completed. Click [Start] to start the game.",
    "Update halted.",
    "Out of memory.",
    "Unable to create temporary folder.\nPlease restart the program.",
    "Failed to remove temporary folder. ",
    "Unable to open compressed file.",
    "Failed to decompress file.",
    "Compressed file is damaged.\nPlease restart the program.",
    "Halted.",
    "Failed to use compressed file.",
    "Failed to decompress file 1",
    "Failed to decompress file 2",
    "Update failed.\nPlease try again.\nError:%s",
    "Unable to find downloaded file.",
    "Checking update...",
    "Unable to apply xdelta : #%d:%d\nPlease restart the program.",
    "Failed to decompress : #%d",
    "Copying source file : %s",
    "Applying patch file : %s",
    "Copying patch file : %s",
    "Do you want to install UE3 redistributable package which require for Vantor Game on your PC?",
    "Completed the installation of UE3 redistributable package which require for Vantor Game on your PC.",
    "Vantor is already running. only one instance is able to run.",
    "Vantor Launcher is already running. only one instance is able to run.",
    "The patch server %s could not be verified (certificate error %d).\nThe connection is not secure, so nothing was "
    "downloaded.",
};
} // namespace

void MessageTable::Reset()
{
    for (auto& Entry : Entries)
    {
        Entry.fill('\0');
    }
    for (int Index = 0; Index < BuiltInMessageCount; ++Index)
    {
        SetMessageText(Index, BuiltInTexts[static_cast<std::size_t>(Index)]);
    }
}

const char* MessageTable::GetMessageText(int Index) const
{
    if (Index < 0 || Index >= MessageCount)
    {
        return "Invalid msg";
    }
    return Entries[static_cast<std::size_t>(Index)].data();
}

void MessageTable::SetMessageText(int Index, const std::string& Text)
{
    if (Index < 0 || Index >= MessageCount)
    {
        return;
    }
    auto& Entry = Entries[static_cast<std::size_t>(Index)];
    const std::size_t Length = std::min(Text.size(), MessageLength - 1);
    std::memcpy(Entry.data(), Text.data(), Length);
    Entry[Length] = '\0';
}

const char* MessageTable::BuiltInText(int Index)
{
    return Index >= 0 && Index < BuiltInMessageCount ? BuiltInTexts[static_cast<std::size_t>(Index)] : "";
}

MessageTable& GetMessages()
{
    static MessageTable Table;
    static const bool bFilled = (Table.Reset(), true);
    (void)bFilled;
    return Table;
}
} // namespace Launcher
