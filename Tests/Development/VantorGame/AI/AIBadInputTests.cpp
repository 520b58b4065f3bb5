// A bounded match of random spawns and deaths whose script handlers destroy actors, unsubscribe, wipe
// channels and empty lists while native code walks them, with stale indices, empty squads and zero reaction
// times: it must end without a crash (the sanitize build runs it too), a NaN or a hang.
#include "AIFixture.h"

#include "Development/Src/VantorGame/Src/AI/AIReactionManager.h"
#include "Development/Src/VantorGame/Src/AI/AIVisibilityManager.h"
#include "Development/Src/VantorGame/Src/AI/VantorSquad.h"
#include "Platform/Core/Random.h"

#include <gtest/gtest.h>

using namespace AIArena;

namespace
{
// Counts the calls of Mischief over all bots. It outlives a match, so a test sets it to zero
// before it plays one.
int32 GMischiefDone = 0;

// Mischief a handler may do, chosen by draw.
void Mischief(FArena& Arena, AVantorAI& AI, AActor* Instigator)
{
    // Counted before the draw, so a call that finds nothing to spoil, such as a bot without a
    // squad, counts too.
    ++GMischiefDone;
    switch (appRand() % 7)
    {
    case 0:
        if (APawn* Seen = Instigator ? Instigator->GetAPawn() : nullptr)
        {
            Seen->Destroy(); // the pawn that was just seen goes away, its controller keeps it
        }
        break;
    case 1:
        if (AI.Pawn)
        {
            AI.Pawn->Destroy();
            // Here the controller lets go of its destroyed pawn, whereas case 0 leaves the other
            // controller holding one. Native code has to cope with both states.
            AI.UnPossess();
        }
        break;
    case 2:
        if (AI.ReactionManager)
        {
            // This can run from a condition's Activate, which means the channels are wiped while
            // one of them is still handing out its nudge.
            AI.ReactionManager->Wipe();
        }
        break;
    case 3:
        AI.EnemyVisibilityList.Empty();
        break;
    case 4:
        if (AI.Squad)
        {
            // The squad is shared, so this takes the enemies and the member list from all its
            // bots, while each bot's own Squad pointer stays set.
            AI.Squad->KnownEnemies.Empty();
            AI.Squad->SquadMembers.Empty();
        }
        break;
    case 5:
        AI.Squad = nullptr;
        break;
    default:
        Arena.Visibility()->Reset();
        break;
    }
}

// A condition that agrees to about half of its nudges. Of those, a third end its own subscriptions
// for good, since only SpawnBot subscribes it, and the rest go to Mischief if the condition still
// has an AI.
class UMischiefCondition : public UAIReactCondition_Base
{
    NATIVE_CLASS(UMischiefCondition, UAIReactCondition_Base, VantorGame, 0x0, Engine, AVantorAI)

public:
    FArena* Arena = nullptr;
    bool ShouldActivate(AActor*, UAIReactChannel*) { return appRand() % 2 == 0; }
    void Activate(AActor* Instigator, UAIReactChannel*)
    {
        if (appRand() % 3 == 0)
        {
            // Leaves the channels from inside its own activation, so the subscriber list changes
            // under the code that is walking it.
            UnsubscribeAll();
        }
        else if (AVantorAI* AI = GetAI())
        {
            Mischief(*Arena, *AI, Instigator);
        }
    }
};

struct FChaosMatch
{
    FArena Arena{true};
    std::vector<AVantorSquad*> Squads;

    FChaosMatch()
    {
        for (int32 Idx = 0; Idx < 3; ++Idx)
        {
            Squads.push_back(Arena.World->Spawn<AVantorSquad>({}));
            // Squads 0 and 2 go to team 0 and squad 1 to team 1.
            Squads.back()->Team = Arena.Teams[Idx % 2];
            Squads.back()->bShareStimuliWithTeam = true;
            Arena.Teams[Idx % 2]->Squads.Add(Squads.back());
        }
    }

    FVector AnyPoint() const { return {appRandUnit() * 3000.0f - 1500.0f, appRandUnit() * 3000.0f - 1500.0f, 0.0f}; }

    void SpawnBot()
    {
        // C++ leaves open in which order these arguments draw. A seed therefore repeats a match
        // within one build, but another build may play a different one.
        UArenaBot* Bot = Arena.SpawnBot(AnyPoint(), appRand() % 2, appRand() * 2);
        // About half the bots get a reaction time of exactly zero, the edge case for anything that
        // divides by it or waits for it.
        Bot->EnemyReactionTime = appRand() % 2 == 0 ? 0.0f : appRandUnit();
        Bot->AccuracyNewEnemy = Bot->AccuracyJustSeen = 1.0f;
        Bot->BaseAimError = 500.0f;
        Bot->RoutePenalty = 100.0f;
        if (appRand() % 4 != 0)
        {
            // The squad is drawn without regard to the bot's team, so squads with members of both
            // teams occur. About a quarter of the bots get no squad at all.
            AVantorSquad* Squad = Squads[static_cast<std::size_t>(appRand() % 3)];
            Squad->SquadMembers.Add(Bot);
            Bot->Squad = Squad;
        }
        Bot->ReactionManager = ConstructObject<UAIReactionManager>(Bot);
        auto* Condition = ConstructObject<UMischiefCondition>(Bot);
        // Arena and the channel names must be set before the subscription: the names decide where
        // it subscribes, and Activate dereferences Arena.
        Condition->Arena = &Arena;
        Condition->ChannelNames = {FName("Sight"), FName("SightPlayer"), FName("Force")};
        Condition->SubscribeToMyChannels();
        // The handler keeps a pointer to this match, and the condition one to its arena, so the
        // match must stay at its address for as long as its bots can raise events.
        Bot->OnEvent = [this](UArenaBot& Self, const char*)
        {
            if (appRand() % 8 == 0)
            {
                Mischief(Arena, Self, Self.Enemy);
            }
        };
    }

    // A random pawn or controller dies; the checker is told only sometimes.
    void KillSomething()
    {
        std::vector<APawn*>& Pawns = Arena.World->PawnList;
        if (Pawns.empty())
        {
            return;
        }
        APawn* Victim = Pawns[static_cast<std::size_t>(appRand()) % Pawns.size()];
        if (appRand() % 2 == 0)
        {
            Arena.Visibility()->NotifyPawnDestroy(Victim);
        }
        // The controller is read before the pawn is destroyed, as the pawn may not be asked for it
        // afterwards. In half the cases it lives on with its dead pawn.
        AController* Owner = Victim->Controller;
        Victim->Destroy();
        if (Owner && appRand() % 2 == 0)
        {
            Owner->UnPossess();
            Owner->Destroy();
        }
    }

    // Script's calls with whatever indices and enemies it holds.
    void PokeAt(AVantorAI& Bot)
    {
        // Any pawn may be drawn, the bot's own or a team mate's included, so the calls below also
        // meet enemies that make no sense.
        Bot.Enemy = Arena.World->PawnList.empty()
                        ? nullptr
                        : Arena.World->PawnList[static_cast<std::size_t>(appRand()) % Arena.World->PawnList.size()];
        EXPECT_TRUE(std::isfinite(Bot.GetAimError(Bot.Enemy ? Bot.Enemy->Location : FVector())));
        Bot.CanHitAttackTarget(appRand() % 2 == 0, 0);
        Bot.IsFriendlyBlockingFireLine(Bot.Pawn ? Bot.Pawn->Location : FVector());
        APawn* Near = nullptr;
        Bot.HasEnemyWithinDistance(2000.0f, Near, appRand() % 2 == 0);
        Bot.ShouldReEvaluateEnemyList();
        Bot.CanEvade(true, -1.0f, 1.0f);
        if (Bot.Squad)
        {
            // Gives -2 to 5: negative indices, valid ones and ones past the end of a short list.
            // The location asked for by such an index must still be finite.
            const int32 Stale = appRand() % 8 - 2;
            Bot.Squad->SetKnownEnemyInfo(Stale, Bot.Enemy, {});
            EXPECT_TRUE(Bot.Squad->GetEnemyLocationByIndex(Stale, appRand() % 3).IsFinite());
            Bot.Squad->GetSquadLeaderPosition();
            EXPECT_TRUE(Bot.Squad->GetSquadCentroid().IsFinite());
        }
        if (appRand() % 3 == 0)
        {
            Bot.MoveTo(AnyPoint() + FVector(0, 0, HalfHeight));
        }
    }
};
} // namespace

SCRIPT_HANDLERS(UMischiefCondition, HANDLE(ShouldActivate), HANDLE(Activate))

TEST(AIBadInput, ABoundedMatchOfRandomSpawnsDeathsAndMeddlingHandlersEndsCleanly)
{
    appSRand(2026);
    GMischiefDone = 0;
    FChaosMatch Match;
    constexpr int32 Frames = 1800; // 30 s at 60 frames a second
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        // One draw picks at most one event a frame: 0 to 5 a bot, 6 to 8 a player, 9 to 13 a
        // death, the rest nothing. Over 1800 frames that is about 108 bots, 54 players and 90
        // deaths.
        const int32 Draw = appRand() % 100;
        if (Draw < 6)
        {
            Match.SpawnBot();
        }
        else if (Draw < 9)
        {
            Match.Arena.SpawnPlayer(Match.AnyPoint(), appRand() % 2, appRand() * 2);
        }
        else if (Draw < 14)
        {
            Match.KillSomething();
        }
        // A copy, because the calls below can lead to handlers, and a controller added or removed
        // meanwhile must not upset the loop. The bDeleteMe test skips those that were destroyed
        // since.
        std::vector<AController*> Controllers = Match.Arena.World->ControllerList;
        for (AController* Controller : Controllers)
        {
            if (auto* Bot = Cast<AVantorAI>(Controller); Bot && !Bot->bDeleteMe && appRand() % 10 == 0)
            {
                Match.PokeAt(*Bot);
            }
        }
        Match.Arena.World->Tick(1.0f / 60.0f);
    }
    EXPECT_GT(GMischiefDone, 50); // the handlers really meddled
    for (APawn* Pawn : Match.Arena.World->PawnList)
    {
        EXPECT_TRUE(Pawn->Location.IsFinite());
        EXPECT_TRUE(Pawn->Velocity.IsFinite());
    }
    const UAIVisibilityManager& Checker = *Match.Arena.Visibility();
    // Each slot of the checker's pool is either free, pending or in flight. A sum other than
    // PoolSize means that a reset or a death lost a slot or counted it twice.
    EXPECT_EQ(Checker.NumFree() + Checker.NumPending() + Checker.NumInFlight(), UAIVisibilityManager::PoolSize);
}

// One seed and fixed frame times give the same match: every draw (sight intervals, aim errors, moves) comes
// from the engine's one source.
TEST(AIBadInput, AMatchWithOneSeedAndFixedFrameTimesRepeatsExactly)
{
    // Seeds the source, plays 600 frames in a new match and flattens its end state to floats. Bots
    // and players have separate draws here, so one frame can add both, and no pawn is killed from
    // outside.
    const auto Play = []
    {
        appSRand(77);
        FChaosMatch Match;
        std::vector<float> Trace;
        for (int32 Frame = 0; Frame < 600; ++Frame)
        {
            if (appRand() % 100 < 8)
            {
                Match.SpawnBot();
            }
            if (appRand() % 100 < 3)
            {
                Match.Arena.SpawnPlayer(Match.AnyPoint(), appRand() % 2, appRand() * 2);
            }
            std::vector<AController*> Controllers = Match.Arena.World->ControllerList;
            for (AController* Controller : Controllers)
            {
                if (auto* Bot = Cast<AVantorAI>(Controller); Bot && !Bot->bDeleteMe && appRand() % 10 == 0)
                {
                    Match.PokeAt(*Bot);
                }
            }
            Match.Arena.World->Tick(1.0f / 60.0f);
        }
        for (APawn* Pawn : Match.Arena.World->PawnList)
        {
            Trace.insert(Trace.end(), {Pawn->Location.X, Pawn->Location.Y, static_cast<float>(Pawn->Rotation.Yaw)});
        }
        for (AController* Controller : Match.Arena.World->ControllerList)
        {
            if (const auto* Bot = Cast<AVantorAI>(Controller))
            {
                Trace.push_back(static_cast<float>(Bot->EnemyVisibilityList.Num()));
                Trace.push_back(Bot->NextAttackCheckTime);
            }
        }
        // The mischief count is part of the trace, so it has to start from zero before each of the
        // two plays or they would differ by the first one's total.
        Trace.push_back(static_cast<float>(GMischiefDone));
        return Trace;
    };
    GMischiefDone = 0;
    const std::vector<float> First = Play();
    GMischiefDone = 0;
    EXPECT_EQ(Play(), First);
    // Two empty traces would be equal as well; this makes sure that there was something to
    // compare.
    EXPECT_GT(First.size(), 30u);
}
