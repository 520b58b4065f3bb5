/*
 * Plays a seeded match between two bot squads and turns what the bots did into a result for the
 * room's players. Begin builds the arena and puts its world into GWorld, Tick advances it in equal
 * steps until IsOver holds, and Finish restores the former world and fills in the scores. Call
 * them in that order.
 */
#include "BotMatch.h"

#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"

#include <cmath>

void FBotMatch::Begin(const FMatchSetup& InSetup)
{
    Setup = InSetup;
    // Seeded before the arena is built, so that draws made while building repeat as well.
    appSRand(Seed);
    UMatchBot::StaticClass();
    UMatchPawn::StaticClass();
    UMatchGame::StaticClass();
    Arena.Build();
    // Must be saved before the next line overwrites it; LeaveWorld puts it back.
    PreviousWorld = GWorld;
    GWorld = Arena.World;
    VLog(NAME_ScriptLog, "Bot match: two squads of %d bots in a walled arena, seed %u", BotMatch::BotsPerSquad, Seed);
}

// A squad with no live bots counts as beaten only when every set has spawned in full. Otherwise
// the match would end at the start, before the first bot appears. The time limit ends it
// regardless.
bool FBotMatch::IsOver() const
{
    const USeqAct_AIFactory& Factory = *Arena.Factory;
    bool bAllSpawned = true;
    for (const FAIFactorySpawnSet& Set : Factory.SpawnSets)
    {
        bAllSpawned = bAllSpawned && Set.SpawnedCount >= Set.SpawnTotal;
    }
    const bool bSquadGone = bAllSpawned && (Arena.Game->LiveBots(0) == 0 || Arena.Game->LiveBots(1) == 0);
    return bSquadGone || Elapsed >= MaxSeconds;
}

bool FBotMatch::Tick(float DeltaTime)
{
    if (bOver)
    {
        return true;
    }
    // A NaN, infinite, zero or negative frame time adds nothing; a NaN in Pending would stop the
    // steps for good.
    if (std::isfinite(DeltaTime) && DeltaTime > 0.0f)
    {
        Pending += DeltaTime;
    }
    // A frame of 0.5 s holds about 15 steps: 8 run now, and some 0.23 s stays in Pending for later
    // frames.
    for (int32 Steps = 0; Steps < MaxStepsPerTick && Pending >= FixedStep && !bOver; ++Steps)
    {
        Pending -= FixedStep;
        Arena.Step(FixedStep);
        Elapsed += FixedStep;
        bOver = IsOver();
    }
    return bOver;
}

const UMatchBot* FBotMatch::BotFor(int32 Team, int32 Order) const
{
    for (const UMatchBot* Bot : Arena.Bots())
    {
        if (Bot->TeamIndex == Team && Bot->SquadSlot == Order)
        {
            return Bot;
        }
    }
    return nullptr;
}

void FBotMatch::LeaveWorld()
{
    // The test keeps a world set by someone else, and makes the destructor's call after Finish
    // harmless.
    if (Arena.World && GWorld == Arena.World)
    {
        GWorld = PreviousWorld;
    }
}

FMatchResult FBotMatch::Finish()
{
    LeaveWorld();
    FMatchResult Result = NothingPlayedResult(Setup, static_cast<int32>(Elapsed));
    int32 Order[BotMatch::NumTeams] = {};
    int32 BestKills[BotMatch::NumTeams] = {};
    for (int32 Idx = 0; Idx < Result.Players.Num(); ++Idx)
    {
        FPlayerResult& Player = Result.Players[Idx];
        const int32 Team = Player.TeamNum < BotMatch::NumTeams ? Player.TeamNum : 0;
        // The order advances even when no bot is found. Players of teams 0, 1, 0 get bot 0 of team
        // 0, bot 0 of team 1 and bot 1 of team 0.
        const UMatchBot* Bot = BotFor(Team, Order[Team]++);
        if (!Bot)
        {
            continue;
        }
        Player.Kill = Bot->Record.Kills;
        Player.Deaths = Bot->Record.Deaths;
        // 3 kills and 12 hits give 42.
        Player.Score = Bot->Record.Kills * 10 + Bot->Record.Hits;
        int32& MVP = Team == 0 ? Result.Team1MVPIndex : Result.Team2MVPIndex;
        // Strictly more kills are needed, so a tie keeps the earlier player, and a team without
        // kills keeps the index it started with.
        if (Bot->Record.Kills > BestKills[Team])
        {
            BestKills[Team] = Bot->Record.Kills;
            MVP = Idx;
        }
    }
    int32 Shots = 0;
    int32 Hits = 0;
    for (const UMatchBot* Bot : Arena.Bots())
    {
        Shots += Bot->Record.Shots;
        Hits += Bot->Record.Hits;
    }
    const std::array<int32, BotMatch::NumTeams>& Losses = Arena.Game->Losses;
    // The team that lost fewer bots wins, also when time ran out: losses of 3 and 5 make team 0
    // the winner.
    Result.WinnerTeam = Losses[0] == Losses[1] ? FMatchResult::NoWinner : (Losses[0] < Losses[1] ? 0 : 1);
    VLog(NAME_ScriptLog,
         "Bot match: %d shots, %d hits; team 0 lost %d of %d bots, team 1 lost %d of %d; winner team %d", Shots, Hits,
         Losses[0], BotMatch::BotsPerSquad, Losses[1], BotMatch::BotsPerSquad, Result.WinnerTeam);
    return Result;
}

void InstallBotMatch()
{
    SetServerMatchFactory(
        []()
        {
            // The seed is read each time a match is made, not at installation. A negative value
            // wraps to a large unsigned seed: -1 becomes 4294967295.
            int32 Seed = static_cast<int32>(FBotMatch::DefaultSeed);
            Parse(FCommandLine::Get().View(), u"BotMatchSeed=", Seed);
            return std::make_unique<FBotMatch>(static_cast<uint32>(Seed));
        });
}
