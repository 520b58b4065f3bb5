// Every text the launcher shows, by number; a language library replaces the built-in English ones.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace Launcher
{
constexpr int MessageCount = 500;
constexpr int BuiltInMessageCount = 51;
// One entry holds at most this many bytes, terminator included.
constexpr std::size_t MessageLength = 260;
// String ids of a language start at Language * LanguageIdStride.
constexpr int LanguageIdStride = 1000;

enum EMessage : int
{
    MsgFontFace = 0,
    MsgTitle = 1,
    MsgMainPage = 2,
    MsgNoticePage = 3,
    MsgSignUpPage = 4,
    MsgItemMallPage = 5,
    MsgCannotOpenList = 6,
    MsgComparing = 7,
    MsgStartDownloading = 8,
    MsgFileCreationError = 9,
    MsgCannotDownloadFile = 12,
    MsgDisconnected = 13,
    MsgCannotConnect = 14,
    MsgCannotDownloadFiles = 15,
    MsgSizeMismatch = 16,
    MsgWarningCaption = 17,
    MsgInfoCaption = 18,
    MsgCannotRun = 21,
    MsgUpdateCompleted = 26,
    MsgUpdateHalted = 27,
    MsgOutOfMemory = 28,
    MsgCannotCreateTemp = 29,
    MsgCannotRemoveTemp = 30,
    MsgDownloadedFileMissing = 39,
    MsgCheckingUpdate = 40,
    MsgCannotApplyDelta = 41,
    MsgCannotDecompress = 42,
    MsgCopyingSource = 43,
    MsgApplyingPatch = 44,
    MsgCopyingResult = 45,
    MsgAskRedist = 46,
    MsgRedistDone = 47,
    MsgGameRunning = 48,
    MsgLauncherRunning = 49,
    // A patch server whose certificate does not hold (its address, the WinINet error).
    MsgUntrustedServer = 50,
};

class MessageTable
{
public:
    // Zeroes every entry and sets the built-in English texts 0 to 50.
    void Reset();
    // Entry Index, or "Invalid msg" outside 0 to 499.
    const char* GetMessageText(int Index) const;
    // Stores at most MessageLength - 1 bytes.
    void SetMessageText(int Index, const std::string& Text);

    static const char* BuiltInText(int Index);

private:
    std::array<std::array<char, MessageLength>, MessageCount> Entries{};
};

MessageTable& GetMessages();
inline const char* GetMessageText(int Index)
{
    return GetMessages().GetMessageText(Index);
}
} // namespace Launcher
