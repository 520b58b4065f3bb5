// The viewport client's natives on the main window the engine opens, on a real desktop: the window itself,
// bringing it to the front and its focus, the tray icon from its first balloon to the viewport's end, and the
// player's closing it.

// The system's headers first, with their character type under another name: the engine has its own TCHAR
// and TEXT.
// clang-format off
#define TCHAR SystemTCHAR
#include <windows.h>
#include <shellapi.h>
#undef TCHAR
#undef TEXT
// clang-format on

#include "Development/Src/Engine/Src/GameEngine.h"
#include "Development/Src/VantorGame/Src/Framework/UVNGameViewportClient.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Core/EngineWindow.h"
#include "Platform/Script/ScriptCall.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int ViewportWidth = 640;
constexpr int ViewportHeight = 480;

// What the shell was asked, call by call, while the real shell answers.
struct FTrayRecord
{
    unsigned long Message = 0;
    NOTIFYICONDATAW Record = {};
    bool bResult = false;
};
std::vector<FTrayRecord> GTrayCalls;
FGameWindow::FTrayCall GShellCall = nullptr;

int RecordTrayCall(unsigned long Message, void* Record)
{
    const int Result = GShellCall(Message, Record);
    FTrayRecord& Call = GTrayCalls.emplace_back();
    Call.Message = Message;
    Call.bResult = Result != FALSE;
    std::memcpy(&Call.Record, Record,
                std::min<std::size_t>(sizeof(Call.Record), static_cast<NOTIFYICONDATAW*>(Record)->cbSize));
    return Result;
}

class ViewportWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        int32 Lookup = 0;
        AutoInitializeRegistrantsVantorGame(Lookup);
        Window = std::make_unique<FMainWindow>(ReadMainWindowSettings(u"-windowed -resx=640 -resy=480"));
        ASSERT_TRUE(Window->IsOpen()) << "no desktop to open the main window on: the test needs a display";
        Viewport = ConstructObject<UUVNGameViewportClient>(ConstructObject<UGameEngine>());
        GTrayCalls.clear();
        GShellCall = FGameWindow::ReplaceTrayCall(&RecordTrayCall);
    }
    void TearDown() override
    {
        FObjectRegistry::FreeAll();
        Window.reset();
        if (GShellCall)
        {
            FGameWindow::ReplaceTrayCall(GShellCall);
        }
    }

    static HWND GameWindow() { return static_cast<HWND>(FGameWindow::GetHandle()); }

    // Whether Upper is before Lower in the desktop's order of top-level windows.
    static bool IsAbove(HWND Upper, HWND Lower)
    {
        for (HWND Window = GetTopWindow(nullptr); Window; Window = GetWindow(Window, GW_HWNDNEXT))
        {
            if (Window == Upper || Window == Lower)
            {
                return Window == Upper;
            }
        }
        return false;
    }

    // Pumps the window's messages until Done holds or five seconds have passed; Done's last answer.
    template <typename Predicate>
    bool PumpUntil(Predicate&& Done)
    {
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!Done() && std::chrono::steady_clock::now() < Deadline)
        {
            Window->PumpMessages();
            Sleep(10);
        }
        return Done();
    }

    // Whether the shell holds the game window's tray icon: only an existing icon can be modified.
    static bool TrayIconExists()
    {
        NOTIFYICONDATAW Probe = {};
        Probe.cbSize = sizeof(Probe);
        Probe.hWnd = GameWindow();
        Probe.uID = UUVNGameViewportClient::TrayIconId;
        return Shell_NotifyIconW(NIM_MODIFY, &Probe) != FALSE;
    }

    std::unique_ptr<FMainWindow> Window;
    UUVNGameViewportClient* Viewport = nullptr;
};

// A window in front of the game's: made by a thread of its own, as another program's would be, or by the game
// window's own thread.
class FOtherWindow
{
public:
    enum class EThread
    {
        Another,
        Game,
    };
    explicit FOtherWindow(EThread Maker)
    {
        if (Maker == EThread::Another)
        {
            Thread = std::thread([this] { RunOwnThread(); });
            Ready.get_future().wait();
            return;
        }
        Handle = Make();
    }
    ~FOtherWindow()
    {
        if (Thread.joinable())
        {
            PostThreadMessageW(ThreadId, WM_QUIT, 0, 0);
            Thread.join();
        }
        else
        {
            DestroyWindow(Handle);
        }
    }
    FOtherWindow(const FOtherWindow&) = delete;
    FOtherWindow& operator=(const FOtherWindow&) = delete;

    HWND Handle = nullptr;

private:
    static HWND Make()
    {
        return CreateWindowExW(0, L"STATIC", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    void RunOwnThread()
    {
        Handle = Make();
        ThreadId = GetCurrentThreadId();
        Ready.set_value();
        MSG Message;
        while (GetMessageW(&Message, nullptr, 0, 0) > 0)
        {
            DispatchMessageW(&Message);
        }
        DestroyWindow(Handle);
    }

    std::thread Thread;
    DWORD ThreadId = 0;
    std::promise<void> Ready;
};
} // namespace

TEST_F(ViewportWindow, TheMainWindowIsAVisibleGameWindowWithAViewportOfTheAskedSizeCaptionedUnlessFullScreen)
{
    for (const bool bFullscreen : {false, true})
    {
        if (bFullscreen)
        {
            FMainWindowSettings Settings = ReadMainWindowSettings(u"-resx=640 -resy=480");
            Settings.bFullscreen = true;
            Window.reset();
            Window = std::make_unique<FMainWindow>(Settings);
        }
        ASSERT_NE(GameWindow(), nullptr);
        EXPECT_TRUE(IsWindowVisible(GameWindow()));
        RECT Client = {};
        ASSERT_TRUE(GetClientRect(GameWindow(), &Client));
        EXPECT_EQ(Client.right - Client.left, ViewportWidth);
        EXPECT_EQ(Client.bottom - Client.top, ViewportHeight);
        EXPECT_EQ((GetWindowLongW(GameWindow(), GWL_STYLE) & WS_CAPTION) != 0, !bFullscreen);
        wchar_t Title[64] = {};
        GetWindowTextW(GameWindow(), Title, 64);
        EXPECT_STREQ(Title, L"Vantor");
    }
    // Full screen, the viewport starts at the display's top left corner.
    POINT Origin = {};
    ClientToScreen(GameWindow(), &Origin);
    EXPECT_EQ(Origin.x, 0);
    EXPECT_EQ(Origin.y, 0);
}

TEST_F(ViewportWindow, ShowWindowBringsTheGameWindowToTheFrontRestoredAndThenItHasTheFocus)
{
    const FOtherWindow Other(FOtherWindow::EThread::Another);
    ASSERT_NE(Other.Handle, nullptr);
    // In front: above the other window, not minimised, with the focus. (Wine leaves no foreground window once
    // the threads are detached again, so that is not asked.)
    const auto InFront = [&] {
        return IsAbove(GameWindow(), Other.Handle) && !IsIconic(GameWindow()) && CallNative<bool>(Viewport, "HasFocus");
    };
    for (const bool bMinimised : {false, true})
    {
        if (bMinimised)
        {
            ShowWindow(GameWindow(), SW_MINIMIZE);
        }
        SetForegroundWindow(Other.Handle);
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == Other.Handle; }));
        // The game thread loses the focus as it handles its messages.
        EXPECT_TRUE(PumpUntil([&] { return !CallNative<bool>(Viewport, "HasFocus"); }));
        ASSERT_FALSE(InFront());

        CallNative(Viewport, "ShowWindow");
        EXPECT_TRUE(PumpUntil(InFront)) << (bMinimised ? "minimised" : "behind");
    }
}

TEST_F(ViewportWindow, ShowWindowGivesUpWhenTheForegroundWindowIsOfTheGameWindowsOwnThread)
{
    // The system attaches no thread's input to itself, so the attach fails and nothing moves.
    const FOtherWindow Other(FOtherWindow::EThread::Game);
    ASSERT_NE(Other.Handle, nullptr);
    SetForegroundWindow(Other.Handle);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == Other.Handle; }));
    CallNative(Viewport, "ShowWindow");
    Window->PumpMessages();
    EXPECT_EQ(GetForegroundWindow(), Other.Handle);
    EXPECT_FALSE(CallNative<bool>(Viewport, "HasFocus"));
}

TEST_F(ViewportWindow, TheFirstBalloonAddsTheIconAndSetsVersion3AndTheSecondModifiesIt)
{
    CallNative(Viewport, "ShowBalloonNotification", FString(u"Vantor"), FString(u"A friend is online"));
    EXPECT_EQ(Viewport->NotifyIconSuccesses, 1);
    EXPECT_TRUE(TrayIconExists());
    CallNative(Viewport, "ShowBalloonNotification", FString(std::u16string(80, u't')), FString(u"Room ready"));
    EXPECT_EQ(Viewport->NotifyIconSuccesses, 2);

    ASSERT_EQ(GTrayCalls.size(), 3u);
    const unsigned long Messages[] = {NIM_ADD, NIM_SETVERSION, NIM_MODIFY};
    for (std::size_t Index = 0; Index < GTrayCalls.size(); ++Index)
    {
        const NOTIFYICONDATAW& Record = GTrayCalls[Index].Record;
        EXPECT_EQ(GTrayCalls[Index].Message, Messages[Index]);
        EXPECT_TRUE(GTrayCalls[Index].bResult) << "call " << Index;
        EXPECT_EQ(Record.cbSize, 968u);
        EXPECT_EQ(Record.hWnd, GameWindow());
        EXPECT_EQ(Record.uID, 57369u);
        EXPECT_EQ(Record.uCallbackMessage, 57369u);
        if (GTrayCalls[Index].Message != NIM_SETVERSION) // the version takes the time-out's place
        {
            EXPECT_EQ(Record.uTimeout, 15000u);
        }
        EXPECT_EQ(Record.dwInfoFlags, static_cast<DWORD>(NIIF_INFO));
        EXPECT_TRUE(Record.uFlags & NIF_INFO);
    }
    // The icon is set with the add alone (its resource 125 is the game program's; the game's own test checks it).
    EXPECT_TRUE(GTrayCalls[0].Record.uFlags & NIF_ICON);
    EXPECT_EQ(GTrayCalls[1].Record.uVersion, 3u);
    EXPECT_FALSE(GTrayCalls[2].Record.uFlags & NIF_ICON);
    EXPECT_STREQ(GTrayCalls[0].Record.szInfo, L"A friend is online");
    EXPECT_STREQ(GTrayCalls[2].Record.szInfo, L"Room ready");
    // A title longer than the record's field is cut to its 63 characters.
    EXPECT_EQ(std::wstring(GTrayCalls[2].Record.szInfoTitle), std::wstring(63, L't'));
}

TEST_F(ViewportWindow, TheTrayIconGoesWithTheViewportClient)
{
    CallNative(Viewport, "ShowBalloonNotification", FString(u"Vantor"), FString(u"Match found"));
    ASSERT_TRUE(TrayIconExists());
    Viewport->ConditionalDestroy();
    EXPECT_FALSE(TrayIconExists());
}

TEST_F(ViewportWindow, WithoutTheMainWindowNoBalloonReachesTheShell)
{
    // A client whose window the system could not make: an icon without an owner would outlive the game.
    Window.reset();
    CallNative(Viewport, "ShowBalloonNotification", FString(u"Vantor"), FString(u"Match found"));
    EXPECT_TRUE(GTrayCalls.empty());
    EXPECT_EQ(Viewport->NotifyIconSuccesses, 0);
}

TEST_F(ViewportWindow, ClosingTheWindowAsksForTheExitAndLeavesTheWindowForTheOrderlyExit)
{
    EXPECT_FALSE(Window->IsCloseRequested());
    PostMessageW(GameWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(PumpUntil([&] { return Window->IsCloseRequested(); }));
    EXPECT_TRUE(IsWindow(GameWindow()));
}
