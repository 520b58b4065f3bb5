// The reaction channels: subscription, perception and named nudges, suppression, timers and the new-enemy
// condition, with handlers that change the channels while they are nudged.
#include "AIFixture.h"

#include "Development/Src/VantorGame/Src/AI/AIReactionManager.h"
#include "Development/Src/VantorGame/Src/AI/VantorSquad.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

using namespace AIArena;

namespace
{
// A condition that counts its activations and may run a script step when activated.
class UCountingCondition : public UAIReactCondition_Base
{
    NATIVE_CLASS(UCountingCondition, UAIReactCondition_Base, VantorGame, 0x0, Engine, AVantorAI)

public:
    int32 Activations = 0;
    std::function<void()> OnActivate;
    // Agrees to everything, so when a condition is not activated, the manager, the channel or the
    // native base class held it back.
    bool ShouldActivate(AActor*, UAIReactChannel*) { return true; }
    void Activate(AActor*, UAIReactChannel*)
    {
        // Counted before the callback, so the activation is on record even if the callback
        // unsubscribes this condition or wipes the manager.
        ++Activations;
        if (OnActivate)
        {
            OnActivate();
        }
    }
    void Suppress() { bSuppressed = true; }
    void UnSuppress() { bSuppressed = false; }
    void Initialize() { ++Initialized; }
    // Shared by all instances, subclasses included, and never reset by itself. A test that reads
    // it must first set it to zero.
    static inline int32 Initialized = 0;
};

class UCountingSubCondition : public UCountingCondition
{
    // Adds nothing to its parent. It exists to tell a match on the exact class from one that also
    // takes subclasses.
    NATIVE_CLASS(UCountingSubCondition, UCountingCondition, VantorGame, 0x0, Engine, AVantorAI)
};

class UCountingNewEnemy : public UAIReactCond_NewEnemy
{
    NATIVE_CLASS(UCountingNewEnemy, UAIReactCond_NewEnemy, VantorGame, 0x0, Engine, AVantorAI)

public:
    int32 Activations = 0;
    // Agreeing here leaves the recently-seen rule of the native parent as the one thing that can
    // skip an activation.
    bool ShouldActivate(AActor*, UAIReactChannel*) { return true; }
    void Activate(AActor*, UAIReactChannel*) { ++Activations; }
};

class USuppressibleChannel : public UAIReactChannel
{
    NATIVE_CLASS(USuppressibleChannel, UAIReactChannel, VantorGame, 0x0, Engine)

public:
    void Suppress() { bSuppressed = true; }
    void UnSuppress() { bSuppressed = false; }
};

struct FReactArena
{
    // Members are initialised in the order they are declared: the bot needs the arena and the
    // manager needs the bot, so these three lines must keep their order.
    FArena Arena{false};
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    UAIReactionManager* Manager = ConstructObject<UAIReactionManager>(Bot);

    FReactArena()
    {
        Bot->ReactionManager = Manager;
        // Subscribing to a name without its own entry in ChannelClasses makes a channel of this
        // class, whose handlers set and clear bSuppressed.
        Manager->DefaultChannelClass = USuppressibleChannel::StaticClass();
    }
    template <typename T = UCountingCondition>
    T* Condition()
    {
        // The condition belongs to the bot but is not subscribed to anything. Each test does that
        // itself.
        return ConstructObject<T>(Bot);
    }
};
} // namespace

SCRIPT_HANDLERS(UCountingCondition, HANDLE(ShouldActivate), HANDLE(Activate), HANDLE(Suppress), HANDLE(UnSuppress),
                HANDLE(Initialize))
SCRIPT_HANDLERS(UCountingNewEnemy, HANDLE(ShouldActivate), HANDLE(Activate))
SCRIPT_HANDLERS(USuppressibleChannel, HANDLE(Suppress), HANDLE(UnSuppress))

TEST(ReactionChannels, ASecondSubscriptionDoublesBothListsAndOneUnsubscriptionClearsThem)
{
    FReactArena R;
    auto* Condition = R.Condition();
    R.Manager->Subscribe(Condition, FName("Sight"));
    // Duplicates are not filtered out. One UnSubscribe must therefore remove every copy from both
    // the channel's and the condition's list, or a stale link would remain on one side.
    R.Manager->Subscribe(Condition, FName("Sight"));
    UAIReactChannel* Channel = R.Manager->GetChannelFor(FName("Sight"));
    ASSERT_NE(Channel, nullptr);
    EXPECT_EQ(Channel->Subscribers.Num(), 2);
    EXPECT_EQ(Condition->SubscribedChannels.Num(), 2);
    EXPECT_TRUE(R.Manager->UnSubscribe(Condition, FName("Sight")));
    EXPECT_TRUE(Channel->Subscribers.IsEmpty());
    EXPECT_TRUE(Condition->SubscribedChannels.IsEmpty());
    // False when there was nothing to remove, whether the channel exists or, as in the next line,
    // does not.
    EXPECT_FALSE(R.Manager->UnSubscribe(Condition, FName("Sight")));
    EXPECT_FALSE(R.Manager->UnSubscribe(Condition, FName("Nowhere")));
    // A null condition is ignored and leaves no empty entry among the subscribers.
    R.Manager->Subscribe(nullptr, FName("Sight"));
    EXPECT_TRUE(Channel->Subscribers.IsEmpty());
}

TEST(ReactionChannels, PerceptionTypesFindTheirChannelsAndAMissingChannelIsLookedUpAgain)
{
    FReactArena R;
    auto* Sight = R.Condition();
    auto* Force = R.Condition();
    auto* Unknown = R.Condition();
    R.Manager->Subscribe(Sight, FName("Sight"));
    R.Manager->Subscribe(Force, FName("Force"));
    R.Manager->Subscribe(Unknown, FName("Unknown"));
    // No SightPlayer channel exists yet. The nudge does not fall back to Sight, and the failed
    // lookup leaves a null at index 4 of the cache.
    R.Manager->NudgePerceptionChannel(nullptr, STIMULUS_SightPlayer);
    EXPECT_EQ(Sight->Activations, 0);
    ASSERT_TRUE(R.Manager->PerceptionChannelCache.IsValidIndex(4));
    EXPECT_EQ(R.Manager->PerceptionChannelCache[4], nullptr);
    auto* SightPlayer = R.Condition();
    R.Manager->Subscribe(SightPlayer, FName("SightPlayer"));
    // The null in the cache means "look again", not "there is none". Otherwise a channel made
    // after the first nudge would never be reached.
    R.Manager->NudgePerceptionChannel(nullptr, STIMULUS_SightPlayer);
    EXPECT_EQ(SightPlayer->Activations, 1);
    // Both types lead to the one Force channel, hence two activations.
    for (uint8 Type : {uint8{2}, uint8{3}})
    {
        R.Manager->NudgePerceptionChannel(nullptr, Type);
    }
    EXPECT_EQ(Force->Activations, 2);
    // A type without a channel name of its own goes to Unknown. The count of 1 also shows that the
    // earlier types did not end up there.
    R.Manager->NudgePerceptionChannel(nullptr, 200);
    EXPECT_EQ(Unknown->Activations, 1);
    R.Manager->NudgeChannel(nullptr, FName("Sight"));
    EXPECT_EQ(Sight->Activations, 1);
}

TEST(ReactionChannels, AfterAWipeSightAndHearingReachTheNewSubscribers)
{
    FReactArena R;
    auto* Before = R.Condition();
    R.Manager->Subscribe(Before, FName("Sight"));
    R.Manager->Subscribe(Before, FName("Hearing"));
    R.Manager->NudgePerceptionChannel(nullptr, STIMULUS_Sight);
    R.Manager->NudgePerceptionChannel(nullptr, STIMULUS_Hearing);
    ASSERT_EQ(Before->Activations, 2);
    // The nudges above have put both channels in the cache. After the wipe, subscribing makes new
    // channels, and the cache must lead to those rather than to the old ones.
    R.Manager->Wipe();
    auto* After = R.Condition();
    R.Manager->Subscribe(After, FName("Sight"));
    R.Manager->Subscribe(After, FName("Hearing"));
    R.Manager->NudgePerceptionChannel(nullptr, STIMULUS_Sight);
    R.Manager->NudgePerceptionChannel(nullptr, STIMULUS_Hearing);
    EXPECT_EQ(After->Activations, 2);
    EXPECT_EQ(Before->Activations, 2);
}

TEST(ReactionChannels, BlockedNudgesReachNobodyAndLeaveTheCacheAlone)
{
    FReactArena R;
    auto* Condition = R.Condition();
    R.Manager->Subscribe(Condition, FName("Sight"));
    R.Manager->bNudgesBlocked = true;
    R.Manager->NudgePerceptionChannel(nullptr, STIMULUS_Sight);
    R.Manager->NudgeChannel(nullptr, FName("Sight"));
    EXPECT_EQ(Condition->Activations, 0);
    // A blocked nudge returns before the channel lookup, so it does not even add an entry to the
    // cache.
    EXPECT_TRUE(R.Manager->PerceptionChannelCache.IsEmpty());
}

TEST(ReactionChannels, ASuppressedChannelIgnoresNudgesButItsConditionsCanStillBeFoundAndManaged)
{
    FReactArena R;
    auto* Condition = R.Condition();
    R.Manager->Subscribe(Condition, FName("Sight"));
    R.Manager->SuppressChannel(FName("Sight"));
    R.Manager->NudgeChannel(nullptr, FName("Sight"));
    EXPECT_EQ(Condition->Activations, 0);
    UAIReactChannel* Channel = R.Manager->GetChannelFor(FName("Sight"));
    // Suppression stops nudges only. Finding, suppressing and unsubscribing conditions still work
    // on the quiet channel.
    EXPECT_EQ(Channel->FindReactionByType(UCountingCondition::StaticClass()), Condition);
    EXPECT_EQ(Channel->SuppressReactionByType(UCountingCondition::StaticClass()), Condition);
    EXPECT_TRUE(Condition->bSuppressed);
    EXPECT_TRUE(Channel->UnSubscribe(Condition));
    R.Manager->UnSuppressAllChannels();
    EXPECT_FALSE(Channel->bSuppressed);
}

TEST(ReactionChannels, SuppressionByTypeTakesTheExactClassOnly)
{
    FReactArena R;
    auto* Base = R.Condition();
    auto* Sub = R.Condition<UCountingSubCondition>();
    R.Manager->Subscribe(Base, FName("Sight"));
    R.Manager->Subscribe(Sub, FName("Sight"));
    // The subclass condition sits in two channels and the base one in a single channel, so a match
    // that took in subclasses would have two chances to reach it.
    R.Manager->Subscribe(Sub, FName("Hearing"));
    R.Manager->SuppressReactionsByType(UCountingCondition::StaticClass(), false);
    EXPECT_TRUE(Base->bSuppressed);
    EXPECT_FALSE(Sub->bSuppressed);
    EXPECT_EQ(R.Manager->FindReactionByType(UCountingSubCondition::StaticClass(), true), Sub);
    // Same class and same unsuppressed condition as the line before: the flag alone turns the find
    // into null.
    EXPECT_EQ(R.Manager->FindReactionByType(UCountingSubCondition::StaticClass(), false), nullptr);
    EXPECT_EQ(R.Manager->FindReactionByType(nullptr, true), nullptr);
}

TEST(ReactionChannels, ATimerChannelNudgesAboutEveryIntervalStrictlyAfterIt)
{
    FReactArena R;
    // A name listed here gets its own channel class in place of DefaultChannelClass.
    R.Manager->ChannelClasses.Add({FName("Tick"), UAIReactChan_Timer::StaticClass()});
    auto* Condition = R.Condition();
    Condition->TimerInterval = 2.0f;
    R.Arena.World->TimeSeconds = 1.0f;
    R.Manager->Subscribe(Condition, FName("Tick"));
    ASSERT_EQ(R.Manager->TickedChannels.Num(), 1);
    R.Arena.Run(2.0f, 0.1f); // up to 3.0: not more than 2 s yet at the 2 s mark
    EXPECT_LE(Condition->Activations, 1);
    R.Arena.Run(8.0f, 0.1f);
    // The clock has moved 10 seconds by now. With 0.1 steps and a nudge only after more than 2
    // seconds, one comes about every 2.1, so the fourth falls at 8.4 and a fifth would be due at
    // 10.5. Rounding of the summed time can bring that fifth one in.
    EXPECT_GE(Condition->Activations, 4);
    EXPECT_LE(Condition->Activations, 5);
}

TEST(ReactionChannels, ANewEnemyConditionSkipsAnEnemyTheSquadSawRecently)
{
    FReactArena R;
    APlayerController* Player = R.Arena.SpawnPlayer({500, 0, 0}, 1);
    auto* Condition = R.Condition<UCountingNewEnemy>();
    Condition->MinTimeSinceSeen = 10.0f;
    R.Manager->Subscribe(Condition, FName("Sight"));
    R.Bot->Squad = R.Arena.World->Spawn<AVantorSquad>({});
    R.Bot->Enemy = Player->Pawn;
    R.Arena.World->TimeSeconds = 20.0f;
    // Records the sighting at time 20. At 23 only 3 seconds have passed, less than the 10
    // required, and the condition is skipped. At 31 it is 11 seconds, and it activates.
    R.Bot->Squad->AddEnemy(R.Bot, Player->Pawn);
    R.Arena.World->TimeSeconds = 23.0f;
    R.Manager->NudgeChannel(Player->Pawn, FName("Sight"));
    EXPECT_EQ(Condition->Activations, 0);
    R.Arena.World->TimeSeconds = 31.0f;
    R.Manager->NudgeChannel(Player->Pawn, FName("Sight"));
    EXPECT_EQ(Condition->Activations, 1);
}

TEST(ReactionChannels, HandlersMayUnsubscribeOrWipeWhileTheirChannelIsNudged)
{
    FReactArena R;
    auto* First = R.Condition();
    auto* Second = R.Condition();
    auto* Dropped = R.Condition();
    auto* Third = R.Condition();
    for (auto* Condition : {First, Second, Dropped, Third})
    {
        R.Manager->Subscribe(Condition, FName("Sight"));
    }
    // The first unsubscribes itself and one not yet reached: the one that moves up into its place is still
    // offered the nudge, the dropped one is not.
    First->OnActivate = [&]
    {
        // Runs while the list is being walked. Removing the first entry moves Second to index 0,
        // so a loop that simply went on to index 1 would pass it over.
        First->UnsubscribeAll();
        Dropped->UnsubscribeAll();
    };
    // Wipes from inside the last activation, so the channel being nudged has to outlast its
    // removal from the manager until the nudge returns.
    Third->OnActivate = [&] { R.Manager->Wipe(); };
    R.Manager->NudgePerceptionChannel(nullptr, STIMULUS_Sight);
    EXPECT_EQ(First->Activations, 1);
    EXPECT_EQ(Second->Activations, 1);
    EXPECT_EQ(Dropped->Activations, 0);
    EXPECT_EQ(Third->Activations, 1);
    EXPECT_TRUE(R.Manager->Channels.empty());
    // Second never unsubscribed itself. The wipe has to clear the condition's side of the link
    // too.
    EXPECT_TRUE(Second->SubscribedChannels.IsEmpty());
    // The cache still holds the wiped channel, now without subscribers: a later nudge reaches nobody.
    R.Manager->NudgePerceptionChannel(nullptr, STIMULUS_Sight);
    // Still one activation for each of the three, the same as before this nudge.
    EXPECT_EQ(First->Activations + Second->Activations + Third->Activations, 3);
}

TEST(ReactionChannels, InitializeRaisesItOnExistingAndDefaultConditionsAndWarnsOfAnEmptyClass)
{
    FReactArena R;
    auto* Existing = R.Condition();
    R.Bot->Reactions.Add(Existing);
    // An empty entry among the existing reactions has to be passed over, not called.
    R.Bot->Reactions.Add(nullptr);
    R.Bot->DefaultReactionClasses = {nullptr, UCountingCondition::StaticClass()};
    const FRecordingLog Log;
    UCountingCondition::Initialized = 0;
    R.Manager->Initialize();
    // Neither null adds to the count: the one in Reactions is skipped, and the null class at index
    // 0 gives the warning and no condition.
    EXPECT_EQ(UCountingCondition::Initialized, 2); // the existing one and the one made from the class
    EXPECT_TRUE(Log.Contains("default reaction class at index 0 was NULL"));
}
