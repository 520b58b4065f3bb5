// The game window's desktop calls on the system at hand: on Windows a real window, tray icon and display
// modes; elsewhere every call reports that there is nothing to act on.
#include "Platform/Desktop/GameWindow.h"

#include <gtest/gtest.h>

#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace
{
// A plain top-level window of the test's own, made the game window while the test runs.
class FTestWindow
{
public:
    FTestWindow()
    {
        Window = CreateWindowExW(0, L"STATIC", L"Vantor test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        FGameWindow::SetHandle(Window);
    }
    ~FTestWindow()
    {
        FGameWindow::SetHandle(nullptr);
        DestroyWindow(Window);
    }
    FTestWindow(const FTestWindow&) = delete;
    FTestWindow& operator=(const FTestWindow&) = delete;

    HWND Window = nullptr;
};
} // namespace

TEST(GameWindow, TheTrayIconIsAddedOnceAndThenModified)
{
    FTestWindow Owned;
    if (!Owned.Window)
    {
        GTEST_SKIP() << "no desktop to put a window on (Wine without a display)";
    }
    FGameWindow::FTrayBalloon Balloon;
    Balloon.IconId = 57369;
    Balloon.CallbackMessage = 57369;
    Balloon.TimeoutMs = 15000;
    Balloon.IconResource = 125;
    Balloon.Title = std::u16string(80, u't'); // longer than the record's title field
    Balloon.Message = u"First";
    EXPECT_TRUE(FGameWindow::ShowTrayBalloon(Balloon, false));
    Balloon.Message = u"Second";
    EXPECT_TRUE(FGameWindow::ShowTrayBalloon(Balloon, true));
    NOTIFYICONDATAW Remove = {};
    Remove.cbSize = sizeof(Remove);
    Remove.hWnd = Owned.Window;
    Remove.uID = Balloon.IconId;
    Shell_NotifyIconW(NIM_DELETE, &Remove);
}

TEST(GameWindow, FocusFollowsTheWindowAndTheDisplayListsItsModes)
{
    FTestWindow Owned;
    EXPECT_FALSE(FGameWindow::HasFocus()); // never shown
    std::vector<FGameWindow::FDisplayMode> Modes;
    ASSERT_TRUE(FGameWindow::GetDisplayModes(Modes));
    ASSERT_FALSE(Modes.empty());
    for (const FGameWindow::FDisplayMode& Mode : Modes)
    {
        EXPECT_GT(Mode.Width, 0);
        EXPECT_GT(Mode.Height, 0);
    }
}
#else
TEST(GameWindow, WithoutAWindowingSystemEveryCallReportsNothingToActOn)
{
    EXPECT_FALSE(FGameWindow::HasFocus());
    EXPECT_FALSE(FGameWindow::BringToFront());
    FGameWindow::Flash(true);
    EXPECT_FALSE(FGameWindow::ShowTrayBalloon({}, false));
    std::vector<FGameWindow::FDisplayMode> Modes;
    EXPECT_FALSE(FGameWindow::GetDisplayModes(Modes));
    EXPECT_TRUE(Modes.empty());
}
#endif
