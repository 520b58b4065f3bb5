// A whole server frame of the AI: 14 players and 16, 64 or 256 bots in two teams and four squads, walking
// about a walled arena, with the visibility checker, reaction channels and squads at work. Reports the time
// per frame, fails a frame that traces more than 14 sight lines, and fails when the visibility checker
// allocates after its construction. And one formation search over a fine mesh, where every node of the
// search's 2,048 offers a candidate point to each of the formation's positions.
#include "CountingAllocator.h"

#include "Development/Src/VantorGame/Src/AI/AIReactionManager.h"
#include "Development/Src/VantorGame/Src/AI/AIVisibilityManager.h"
#include "Development/Src/VantorGame/Src/AI/NavMeshGoals.h"
#include "Development/Src/VantorGame/Src/AI/VantorSquad.h"
#include "Development/Src/VantorGame/Src/AI/VantorSquadFormation.h"
#include "Platform/Core/Random.h"
#include "Tests/Development/VantorGame/AI/AIFixture.h"

#include <chrono>

namespace
{
constexpr float FrameTime = 1.0f / 60.0f;
constexpr int32 NumPlayers = 14;
constexpr int32 NumSquads = 4;
constexpr float ArenaHalfSize = 2500.0f;

// A sight condition on every bot, as the game's reactions subscribe themselves.
class UBenchSightCondition : public UAIReactCondition_Base
{
    NATIVE_CLASS(UBenchSightCondition, UAIReactCondition_Base, VantorGame, 0x0, Engine, AVantorAI)

public:
    static inline int64 TotalActivations = 0;
    bool ShouldActivate(AActor*, UAIReactChannel*) { return true; }
    void Activate(AActor*, UAIReactChannel*) { ++TotalActivations; }
};

FVector RandomFloorPoint()
{
    return {(appRandUnit() * 2.0f - 1.0f) * ArenaHalfSize, (appRandUnit() * 2.0f - 1.0f) * ArenaHalfSize, 0.0f};
}

struct FServerMatch
{
    AIArena::FArena Arena{true};
    std::vector<AVantorAI*> Bots;
    std::vector<APlayerController*> Players;
    int32 MostSightTraces = 0;
    int64 CheckerAllocations = 0;

    explicit FServerMatch(int32 NumBots)
    {
        appSRand(11);
        Arena.World->bDedicatedServer = true;
        AVantorSquad* Squads[NumSquads];
        for (AVantorSquad*& Squad : Squads)
        {
            Squad = Arena.World->Spawn<AVantorSquad>({});
        }
        for (int32 Idx = 0; Idx < NumPlayers; ++Idx)
        {
            Players.push_back(Arena.SpawnPlayer(RandomFloorPoint(), Idx % 2, appRand() * 2));
        }
        for (int32 Idx = 0; Idx < NumBots; ++Idx)
        {
            const int32 Team = Idx % 2;
            AIArena::UArenaPawn* Pawn = Arena.SpawnPawn(RandomFloorPoint(), appRand() * 2);
            auto* Bot = Arena.World->Spawn<AVantorBot>(Pawn->Location, Pawn->Rotation);
            Bot->PlayerReplicationInfo = Arena.MakeInfo(Team);
            Pawn->PlayerReplicationInfo = Bot->PlayerReplicationInfo;
            Bot->Possess(Pawn);
            AVantorSquad* Squad = Squads[Team * 2 + (Idx / 2) % 2];
            Squad->SquadMembers.Add(Bot);
            Bot->Squad = Squad;
            Bot->ReactionManager = ConstructObject<UAIReactionManager>(Bot);
            Bot->ReactionManager->Subscribe(ConstructObject<UBenchSightCondition>(Bot), FName("Sight"));
            Bots.push_back(Bot);
        }
        // Settle: every record, channel cache and event binding made, every list at its size.
        for (int32 Frame = 0; Frame < 600; ++Frame)
        {
            Step();
        }
    }

    void Step()
    {
        for (AVantorAI* Bot : Bots)
        {
            if (!Bot->bMoving)
            {
                Bot->MoveTo(Bot->Pawn->Location +
                            FVector(appRandUnit() * 400.0f - 200.0f, appRandUnit() * 400.0f - 200.0f, 0.0f));
            }
        }
        // The checker's steps run inside the game info's tick; count its allocations and traces around it.
        UAIVisibilityManager* Checker = Arena.Visibility();
        Arena.Game->VisibilityManager = nullptr;
        Arena.World->Tick(FrameTime);
        Arena.Game->VisibilityManager = Checker;
        const int64 Before = HeapAllocationCount();
        const int32 TracesBefore = Arena.World->TracesThisFrame;
        Checker->QueueVisibilityChecks();
        Checker->RunLineChecks();
        Checker->DeliverLineCheckResults();
        CheckerAllocations += HeapAllocationCount() - Before;
        MostSightTraces = std::max(MostSightTraces, Arena.World->TracesThisFrame - TracesBefore);
    }
};

void AIServerFrame(benchmark::State& State)
{
    FServerMatch Match(static_cast<int32>(State.range(0)));
    Match.CheckerAllocations = 0;
    Match.MostSightTraces = 0;
    double Seconds = 0.0;
    int64 Frames = 0;
    while (State.KeepRunning())
    {
        const auto Start = std::chrono::steady_clock::now();
        Match.Step();
        Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        ++Frames;
    }
    State.counters["ms_per_frame"] = Frames > 0 ? Seconds / static_cast<double>(Frames) * 1.e3 : 0.0;
    State.counters["sight_traces_max"] = Match.MostSightTraces;
    State.counters["checker_allocations"] = static_cast<double>(Match.CheckerAllocations);
    // That the frame does real work: the enemies in sight and the sight reactions, summed over the bots.
    int32 InSight = 0;
    for (AVantorAI* Bot : Match.Bots)
    {
        for (const FEnemyVisibilityInfo& Record : Bot->EnemyVisibilityList)
        {
            InSight += Record.bVisible ? 1 : 0;
        }
    }
    State.counters["enemies_in_sight"] = InSight;
    State.counters["sight_reactions"] = UBenchSightCondition::TotalActivations;
    if (Match.MostSightTraces > UAIVisibilityManager::MaxTracesPerFrame)
    {
        State.SkipWithError("a frame traced more than 14 sight lines");
    }
    else if (Match.CheckerAllocations != 0)
    {
        State.SkipWithError("the visibility checker allocated");
    }
}

void FormationSearch(benchmark::State& State)
{
    constexpr int32 NumPositions = 8;
    constexpr float CellSize = 40.0f;
    constexpr int32 Cells = 100; // 4,000 units across, more polygons than a search visits
    constexpr float HalfCells = 0.5f * static_cast<float>(Cells);
    AIArena::FArena Arena(false);
    Arena.World->NavMesh = FNavMesh();
    for (int32 CellX = 0; CellX < Cells; ++CellX)
    {
        for (int32 CellY = 0; CellY < Cells; ++CellY)
        {
            const float X = CellSize * (static_cast<float>(CellX) - HalfCells);
            const float Y = CellSize * (static_cast<float>(CellY) - HalfCells);
            Arena.World->NavMesh.AddPolygon(
                {{X, Y, 0}, {X + CellSize, Y, 0}, {X + CellSize, Y + CellSize, 0}, {X, Y + CellSize, 0}});
        }
    }
    auto* Squad = Arena.World->Spawn<AVantorSquad>({});
    auto* Formation = Arena.World->Spawn<AVantorSquadFormation>({});
    Formation->FormationSquad = Squad;
    AIArena::UArenaBot* Leader = Arena.SpawnBot({0, 0, 0}, 0);
    Squad->SquadLeader = Leader;
    Squad->SquadMembers.Add(Leader);
    for (int32 Idx = 0; Idx < NumPositions; ++Idx)
    {
        const float Angle = 2.0f * Pi * static_cast<float>(Idx) / NumPositions;
        Squad->SquadMembers.Add(Arena.SpawnBot({800.0f * std::cos(Angle), 800.0f * std::sin(Angle), 0}, 0));
        FSquadFormationPosition Position;
        Position.DesiredLocation = {300.0f * std::cos(Angle), 300.0f * std::sin(Angle), AIArena::HalfHeight};
        Formation->SquadPositions.Add(Position);
    }
    auto* Handle = ConstructObject<UNavigationHandle>(UNavigationHandle::StaticClass(), Leader);
    auto* Goal = ConstructObject<UNavMeshGoal_SquadFormation>();
    Goal->Formation = Formation;
    Goal->OwnerController = Leader;
    Handle->AddGoalEvaluator(Goal);
    std::size_t Candidates = 0;
    for (auto _ : State)
    {
        (void)_;
        Goal->ClearPositionList();
        Handle->FindPath();
        Candidates = 0;
        for (const FFormationPositionCandidates& Entry : Goal->PositionCandidates)
        {
            Candidates += Entry.Candidates.size();
        }
    }
    State.counters["candidates"] = static_cast<double>(Candidates);
    State.counters["nodes"] = static_cast<double>(Handle->SearchNodes.size());
}
} // namespace

SCRIPT_HANDLERS(UBenchSightCondition, HANDLE(ShouldActivate), HANDLE(Activate))
BENCHMARK(AIServerFrame)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(FormationSearch)->Unit(benchmark::kMillisecond);
