// What the web view's tests share: the apartment, a hidden frame window to put views in, and waiting
// for the browser control's events while its messages are pumped.
#pragma once

#include "Launcher/WebView/Com.h"
#include "Launcher/WebView/FrameWnd.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace Launcher::Tests
{
class FWebViewTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Pumps the thread's messages until the condition holds or the deadline passes.
    static bool PumpUntil(const std::function<bool()>& Condition,
                          std::chrono::milliseconds Deadline = std::chrono::seconds(30));

    // A hidden top-level frame of 400 x 300 pixels.
    CFrameWnd Frame;
    static constexpr RECT FrameRect{0, 0, 400, 300};

private:
    bool bOleStarted = false;
};
} // namespace Launcher::Tests
