/*
 * Checks that TickAll reaches the live tickable objects, copes with changes to their list during a
 * pass and respects the pause.
 */
#include "Platform/Core/Tickable.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
struct FCounter : FTickableObject
{
    void Tick(float) override
    {
        ++Ticks;
        if (OnTick)
        {
            OnTick();
        }
    }
    bool IsTickableWhenPaused() const override { return bWhenPaused; }
    int32 Ticks = 0;
    bool bWhenPaused = false;
    std::function<void()> OnTick;
};
} // namespace

TEST(Tickable, RemovalAndAdditionDuringAPassAreSafe)
{
    auto First = std::make_unique<FCounter>();
    auto Second = std::make_unique<FCounter>();
    std::unique_ptr<FCounter> Added;
    First->OnTick = [&]
    {
        // Destroys an object the running pass may not have reached yet.
        Second.reset();
        // This runs again in the second pass, where a new object would replace the one whose tick
        // is awaited.
        if (!Added)
        {
            Added = std::make_unique<FCounter>();
        }
    };
    FTickableObject::TickAll(0.1f, false);
    EXPECT_EQ(First->Ticks, 1);
    // An object made during a pass waits for the next one.
    EXPECT_EQ(Added->Ticks, 0);
    FTickableObject::TickAll(0.1f, false);
    EXPECT_EQ(Added->Ticks, 1);
}

TEST(Tickable, PausedTicksOnlyThoseThatAskForIt)
{
    FCounter Normal;
    FCounter WhenPaused;
    WhenPaused.bWhenPaused = true;
    FTickableObject::TickAll(0.1f, true);
    EXPECT_EQ(Normal.Ticks, 0);
    EXPECT_EQ(WhenPaused.Ticks, 1);
}
