// Failures go to the log and to a warning box owned by the main dialog.
#pragma once

#include "Launcher/Core/LauncherLog.h"

#include <functional>
#include <string>

namespace Launcher
{
// Logs the text, then shows it (caption message 17) and returns when the user closes the box.
void ShowErrorText(const std::string& Text);
void ShowInfo(const std::string& Text);
// A box without owner and with the system's caption (the CRC check's).
void ShowOwnerlessBox(const std::string& Text);
// A Yes/No question owned by the main dialog; true for Yes.
bool AskYesNo(const std::string& Text, const std::string& Caption);

template <typename... Args>
void ShowError(const char* Format, const Args&... Arguments)
{
    ShowErrorText(fmt::sprintf(Format, Arguments...));
}

// Where boxes go instead of the screen (a test records them); none shows them.
struct FBoxSink
{
    std::function<void(const std::string& Text)> Warning;
    std::function<bool(const std::string& Text)> Question;
};
void SetBoxSink(FBoxSink Sink);
} // namespace Launcher
