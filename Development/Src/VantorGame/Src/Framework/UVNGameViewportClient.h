// UUVNGameViewportClient: the game's viewport client. Its natives let script work with the game's window
// (focus, bringing it to the front, flashing it, a tray balloon) and read the display modes and the progress
// of an asynchronous package load.
#pragma once

#include "Development/Src/Engine/Src/GameViewportClient.h"
#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/Containers/String.h"
#include "Platform/Core/Engine.h"

// One display mode.
struct FScreenResolution
{
    int32 Width = 0;
    int32 Height = 0;
    int32 RefreshRate = 0;
};

class UUVNGameViewportClient : public UUDKGameViewportClient
{
    NATIVE_CLASS(UUVNGameViewportClient, UUDKGameViewportClient, VantorGame, CLASS_Config | CLASS_Transient, Game,
                 UEngine)

public:
    // The tray icon's identifier and callback message, and the program's icon resource it shows.
    static constexpr uint32 TrayIconId = 57369;
    static constexpr uint32 TrayCallbackMessage = 57369;
    static constexpr uint32 TrayTimeoutMs = 15000;
    static constexpr int32 TrayIconResource = 125;
    // The longest balloon text the system shows, and how much of a longer one is kept before the ellipsis.
    static constexpr int32 MaxBalloonChars = 255;
    static constexpr int32 CutBalloonChars = 252;

    FString OwnedTexts[2];
    // Balloon calls the system took; the tray icon exists from the first on, until the viewport goes.
    int32 NotifyIconSuccesses = 0;

    // Takes the tray icon away with the viewport, so that no dead icon outlives the program.
    void FinishDestroy() override;

    bool HasFocus();
    void ShowWindow();
    void FlashTaskBar(bool bInvert);
    float GetLoadPercentage(const FString& PackageName);
    TArray<FScreenResolution> GetAvailableResolutions();
    void ShowBalloonNotification(const FString& Title, const FString& Message);

    // The balloon text for a message: whole up to 255 characters, else its first 252 cut after their last line
    // feed (when they hold one), followed by "...".
    static FString BalloonText(const FString& Message);
};
