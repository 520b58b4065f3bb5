/*
 * Passes script's window, display-mode and load-progress requests on to the platform layer. Tray
 * balloons carry the one piece of state: NotifyIconSuccesses tells later balloons, and the
 * clean-up in FinishDestroy, whether the tray icon exists.
 */
#include "UVNGameViewportClient.h"

#include "Platform/Core/EngineWindow.h"
#include "Platform/Core/PackageLoader.h"
#include "Platform/Desktop/GameWindow.h"
#include "Platform/Script/Natives.h"

NATIVES(UUVNGameViewportClient, NATIVE(HasFocus), NATIVE(ShowWindow), NATIVE(FlashTaskBar), NATIVE(GetLoadPercentage),
        NATIVE(GetAvailableResolutions), NATIVE(ShowBalloonNotification))

void UUVNGameViewportClient::FinishDestroy()
{
    // Only a balloon the system took leaves an icon to remove; zeroing the count keeps a repeated
    // call from removing it twice.
    if (NotifyIconSuccesses > 0)
    {
        FGameWindow::RemoveTrayIcon(TrayIconId);
        NotifyIconSuccesses = 0;
    }
    UUDKGameViewportClient::FinishDestroy();
}

bool UUVNGameViewportClient::HasFocus()
{
    return FGameWindow::HasFocus();
}

void UUVNGameViewportClient::ShowWindow()
{
    FGameWindow::BringToFront();
}

void UUVNGameViewportClient::FlashTaskBar(bool bInvert)
{
    FGameWindow::Flash(bInvert);
}

float UUVNGameViewportClient::GetLoadPercentage(const FString& PackageName)
{
    return FPackageLoader::Get().GetAsyncLoadPercentage(std::u16string(PackageName.View()));
}

TArray<FScreenResolution> UUVNGameViewportClient::GetAvailableResolutions()
{
    TArray<FScreenResolution> Result;
    std::vector<FGameWindow::FDisplayMode> Modes;
    // When the query fails, script gets an empty array.
    if (GetAvailableDisplayModes(Modes))
    {
        for (const FGameWindow::FDisplayMode& Mode : Modes)
        {
            Result.Add({Mode.Width, Mode.Height, Mode.RefreshRate});
        }
    }
    return Result;
}

FString UUVNGameViewportClient::BalloonText(const FString& Message)
{
    if (Message.Len() <= MaxBalloonChars)
    {
        return Message;
    }
    // 252 characters and the three full stops make exactly the 255 allowed.
    FString Kept = Message.Left(CutBalloonChars);
    const std::size_t LastLineFeed = Kept.View().rfind(u'\n');
    if (LastLineFeed != std::u16string_view::npos)
    {
        // The line feed itself is kept, so the dots stand on a line of their own: with the last
        // one at index 100, 101 characters stay and the result has 104.
        Kept = Kept.Left(static_cast<int32>(LastLineFeed) + 1);
    }
    Kept += u"...";
    return Kept;
}

void UUVNGameViewportClient::ShowBalloonNotification(const FString& Title, const FString& Message)
{
    FGameWindow::FTrayBalloon Balloon;
    Balloon.IconId = TrayIconId;
    Balloon.CallbackMessage = TrayCallbackMessage;
    Balloon.TimeoutMs = TrayTimeoutMs;
    Balloon.IconResource = TrayIconResource;
    Balloon.Title = std::u16string(Title.View());
    Balloon.Message = std::u16string(BalloonText(Message).View());
    // The flag says whether an earlier balloon was taken. Failures are not counted, so until one
    // succeeds each call is made as the first.
    if (FGameWindow::ShowTrayBalloon(Balloon, NotifyIconSuccesses > 0))
    {
        ++NotifyIconSuccesses;
    }
}
