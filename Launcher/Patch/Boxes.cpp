#include "Boxes.h"

#include "PatchShared.h"

#include "Launcher/Core/MessageTable.h"

#include <mutex>

namespace Launcher
{
namespace
{
// The box text is at most this long, as the formatting buffer held it.
constexpr std::size_t BoxTextLength = 2047;
constexpr std::size_t InfoTextLength = 255;

std::mutex SinkMutex;
FBoxSink Sink;

FBoxSink CurrentSink()
{
    const std::lock_guard Lock(SinkMutex);
    return Sink;
}
} // namespace

void SetBoxSink(FBoxSink NewSink)
{
    const std::lock_guard Lock(SinkMutex);
    Sink = std::move(NewSink);
}

void ShowErrorText(const std::string& Text)
{
    const std::string Shown = Text.substr(0, BoxTextLength);
    WriteLogLine(Shown);
    if (const FBoxSink Current = CurrentSink(); Current.Warning)
    {
        Current.Warning(Shown);
        return;
    }
    ::MessageBoxA(Shared().DialogWindow.load(), Shown.c_str(), GetMessageText(MsgWarningCaption),
                  MB_OK | MB_ICONWARNING);
}

void ShowInfo(const std::string& Text)
{
    const std::string Shown = Text.substr(0, InfoTextLength);
    if (const FBoxSink Current = CurrentSink(); Current.Warning)
    {
        Current.Warning(Shown);
        return;
    }
    ::MessageBoxA(Shared().DialogWindow.load(), Shown.c_str(), GetMessageText(MsgInfoCaption),
                  MB_OK | MB_ICONINFORMATION);
}

void ShowOwnerlessBox(const std::string& Text)
{
    WriteLogLine(Text);
    if (const FBoxSink Current = CurrentSink(); Current.Warning)
    {
        Current.Warning(Text);
        return;
    }
    ::MessageBoxA(nullptr, Text.c_str(), nullptr, MB_OK);
}

bool AskYesNo(const std::string& Text, const std::string& Caption)
{
    if (const FBoxSink Current = CurrentSink(); Current.Question)
    {
        return Current.Question(Text);
    }
    return ::MessageBoxA(Shared().DialogWindow.load(), Text.c_str(), Caption.c_str(), MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}
} // namespace Launcher
