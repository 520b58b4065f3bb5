// The self-drawing widgets of the window framework.
#include "Launcher/Window/Gdiplus.h"
#include "Launcher/Window/TranslucentWnd.h"

#include <gtest/gtest.h>

using namespace Launcher;

namespace
{
struct FCountingListener final : IRenderListener
{
    void AskRepaint() override { ++Renders; }
    int Renders = 0;
};
} // namespace

TEST(WidgetTest, ProgressBarKeepsItsPositionInItsRange)
{
    const FGdiplusSession Session;
    CTranslucentProgressBar Bar;
    FCountingListener Listener;
    Bar.SetRenderListener(&Listener);
    Bar.SetBarRange(100, 0);
    EXPECT_EQ(Bar.Minimum(), 0);
    EXPECT_EQ(Bar.Maximum(), 100);
    EXPECT_FALSE(Bar.SetBarPosition(150));
    EXPECT_TRUE(Bar.SetBarPosition(80));
    Bar.MoveBarPosition(50);
    EXPECT_EQ(Bar.Position(), 100);
    Bar.SetBarStep(-30);
    Bar.StepBar();
    EXPECT_EQ(Bar.Position(), 70);
    Bar.SetBarRange(0, 50);
    EXPECT_EQ(Bar.Position(), 50);
    EXPECT_EQ(Listener.Renders, 5);
}
