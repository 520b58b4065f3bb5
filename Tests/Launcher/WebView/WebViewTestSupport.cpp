#include "WebViewTestSupport.h"

#include <thread>

namespace Launcher::Tests
{
void FWebViewTest::SetUp()
{
    bOleStarted = SUCCEEDED(::OleInitialize(nullptr));
    ASSERT_TRUE(bOleStarted);
    HWND Window =
        ::CreateWindowExA(0, "STATIC", "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, FrameRect.left, FrameRect.top,
                          FrameRect.right, FrameRect.bottom, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(Window, nullptr);
    ASSERT_TRUE(Frame.SubclassWindow(Window));
}

void FWebViewTest::TearDown()
{
    if (Frame.GetSafeHwnd())
    {
        Frame.DestroyWindow();
    }
    PumpUntil([] { return false; }, std::chrono::milliseconds(0));
    if (bOleStarted)
    {
        ::OleUninitialize();
    }
}

bool FWebViewTest::PumpUntil(const std::function<bool()>& Condition, std::chrono::milliseconds Deadline)
{
    const auto End = std::chrono::steady_clock::now() + Deadline;
    for (;;)
    {
        MSG Message;
        while (::PeekMessageA(&Message, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&Message);
            ::DispatchMessageA(&Message);
        }
        if (Condition())
        {
            return true;
        }
        if (std::chrono::steady_clock::now() >= End)
        {
            return false;
        }
        // Wakes for the next message or after a short while, whichever comes first.
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}
} // namespace Launcher::Tests
