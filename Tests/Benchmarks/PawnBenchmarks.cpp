// The pawns' cost per frame: the biped with 64 bones, a tree of the game's nodes and both foot-placement
// controls, driven by AI moves over the test world. Reports the cost per pawn at 14 and 200 pawns (and their
// ratio), checks that a steady frame allocates nothing and that the shared trace budgets hold every frame;
// and the cost of blending per bone and of one two-bone solve.
#include "CountingAllocator.h"

#include "Platform/Animation/Pose.h"
#include "Platform/Animation/SkelControl.h"
#include "Tests/Development/VantorGame/Pawn/PawnFixture.h"

#include <chrono>
#include <random>

namespace
{
constexpr int32 BipedBones = 64;
constexpr int32 TraceBudget = 8;
constexpr float FrameTime = 1.0f / 60.0f;

struct FCrowd
{
    Biped::FWorld Fixture{BipedBones, true, TraceBudget};
    std::vector<AVantorAI*> Controllers;
    std::mt19937 Random{7u};
    int32 MaxFootTraces = 0;
    int32 MaxGroundTraces = 0;

    explicit FCrowd(int32 NumPawns)
    {
        for (int32 Idx = 0; Idx < NumPawns; ++Idx)
        {
            // A grid of 40 a row, 140 units apart.
            const int32 Column = Idx % 40;
            const int32 Row = Idx / 40;
            const FVector Spot(-3000.0f + 140.0f * static_cast<float>(Column),
                               -3000.0f + 140.0f * static_cast<float>(Row), 0.0f);
            AUVNPawn* Pawn = Fixture.SpawnBiped(Spot, static_cast<int32>(Random() % 65536));
            AVantorAI* AI = Fixture.World->Spawn<AVantorAI>(Pawn->Location);
            AI->Possess(Pawn);
            Controllers.push_back(AI);
        }
        // Events are bound to their functions on first use; raise each the frame may raise once, on a spare pawn.
        AUVNPawn* Spare = Fixture.SpawnBiped({3500, 3500, 0});
        AVantorAI* SpareAI = Fixture.World->Spawn<AVantorAI>(Spare->Location);
        Spare->eventFalling();
        Spare->eventLanded(FVector(0, 0, 1), static_cast<AActor*>(nullptr));
        Spare->eventBump(static_cast<AActor*>(nullptr), static_cast<UObject*>(nullptr), FVector());
        Spare->FindFunction(FName("CanMove"));
        SpareAI->eventNotifyBump(static_cast<AActor*>(nullptr), FVector());
        SpareAI->eventMoveUnreachable(FVector(), static_cast<AActor*>(nullptr));
        // Settle into a steady state: every scratch buffer sized, every pawn walking.
        for (int32 Frame = 0; Frame < 120; ++Frame)
        {
            Step();
        }
    }

    void Step()
    {
        for (AVantorAI* AI : Controllers)
        {
            if (!AI->bMoving && AI->Pawn)
            {
                const FVector From = AI->Pawn->Location;
                AI->MoveTo({From.X + static_cast<float>(static_cast<int32>(Random() % 400) - 200),
                            From.Y + static_cast<float>(static_cast<int32>(Random() % 400) - 200), From.Z});
            }
        }
        Fixture.World->Tick(FrameTime);
        MaxFootTraces = std::max(MaxFootTraces, Fixture.GameInfo->FootTracesThisFrame);
        MaxGroundTraces = std::max(MaxGroundTraces, Fixture.GameInfo->GroundNormalTracesThisFrame);
    }
};

void ReportBudgets(benchmark::State& State, const FCrowd& Crowd)
{
    State.counters["foot_traces_max"] = Crowd.MaxFootTraces;
    State.counters["ground_traces_max"] = Crowd.MaxGroundTraces;
    if (Crowd.MaxFootTraces > TraceBudget || Crowd.MaxGroundTraces > TraceBudget)
    {
        State.SkipWithError("a frame exceeded a trace budget");
    }
}

void PawnFrame(benchmark::State& State)
{
    const int32 NumPawns = static_cast<int32>(State.range(0));
    FCrowd Crowd(NumPawns);
    {
        FAllocationGuard Guard(State);
        while (State.KeepRunning())
        {
            Crowd.Step();
        }
    }
    ReportBudgets(State, Crowd);
    State.counters["time_per_pawn"] = benchmark::Counter(
        static_cast<double>(NumPawns), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Both crowd sizes in one run, so the ratio of their per-pawn costs comes from one machine state.
void PawnScaling(benchmark::State& State)
{
    FCrowd Small(14);
    FCrowd Large(200);
    double SmallSeconds = 0.0;
    double LargeSeconds = 0.0;
    int64 Frames = 0;
    while (State.KeepRunning())
    {
        const auto Start = std::chrono::steady_clock::now();
        Small.Step();
        const auto Middle = std::chrono::steady_clock::now();
        Large.Step();
        const auto End = std::chrono::steady_clock::now();
        SmallSeconds += std::chrono::duration<double>(Middle - Start).count();
        LargeSeconds += std::chrono::duration<double>(End - Middle).count();
        ++Frames;
    }
    const double PerPawnSmall = SmallSeconds / static_cast<double>(Frames) / 14.0;
    const double PerPawnLarge = LargeSeconds / static_cast<double>(Frames) / 200.0;
    State.counters["ms_per_frame_14"] = SmallSeconds / static_cast<double>(Frames) * 1.e3;
    State.counters["us_per_pawn_14"] = PerPawnSmall * 1.e6;
    State.counters["us_per_pawn_200"] = PerPawnLarge * 1.e6;
    State.counters["ratio_200_to_14"] = PerPawnSmall > 0.0 ? PerPawnLarge / PerPawnSmall : 0.0;
    ReportBudgets(State, Large);
}

void BlendPerBone(benchmark::State& State)
{
    FPose A(BipedBones);
    FPose B(BipedBones);
    for (int32 Bone = 0; Bone < BipedBones; ++Bone)
    {
        A[static_cast<std::size_t>(Bone)].Rotation = FRotator(Bone * 100, Bone * 37, 0).Quaternion();
        B[static_cast<std::size_t>(Bone)].Rotation = FRotator(-Bone * 50, Bone * 91, Bone).Quaternion();
        B[static_cast<std::size_t>(Bone)].Translation = {1.0f, static_cast<float>(Bone), 2.0f};
    }
    FPose Out(BipedBones);
    float Alpha = 0.25f;
    {
        FAllocationGuard Guard(State);
        while (State.KeepRunning())
        {
            BlendPoses(A.data(), B.data(), Alpha, Out.data(), BipedBones);
            benchmark::DoNotOptimize(Out.data());
            Alpha = Alpha > 0.9f ? 0.1f : Alpha + 0.01f;
        }
    }
    State.counters["time_per_bone"] = benchmark::Counter(
        static_cast<double>(BipedBones), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void TwoBoneSolve(benchmark::State& State)
{
    const FVector Hip(0, 0, 92);
    const FVector Knee(18, 0, 56);
    const FVector Ankle(0, 0, 20);
    FVector Effector(2, 3, 24);
    FVector Joint;
    FVector End;
    FAllocationGuard Guard(State);
    while (State.KeepRunning())
    {
        SolveTwoBoneIK(Hip, Knee, Ankle, {60, 0, 56}, Effector, Joint, End);
        benchmark::DoNotOptimize(Joint);
        benchmark::DoNotOptimize(End);
        Effector.Z = Effector.Z > 40.0f ? 10.0f : Effector.Z + 0.5f;
    }
}
} // namespace

BENCHMARK(PawnFrame)->Arg(14)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(PawnScaling)->Unit(benchmark::kMillisecond);
BENCHMARK(BlendPerBone);
BENCHMARK(TwoBoneSolve);
