// The dedicated server's short bot match: two squads of bots fight in a walled arena until one is gone or
// time is up. It runs in fixed steps whatever the frame times, and its draws come from the engine's seeded
// source, so one seed plays the same match every time. The result maps each room player to the bot of its
// team that joined the squad in the same order, and counts what the bots did. From Begin to Finish its arena is
// the world in play (GWorld).
#pragma once

#include "BotMatchArena.h"
#include "ServerMatch.h"

class FBotMatch final : public FServerMatch
{
public:
    static constexpr float FixedStep = 1.0f / 30.0f;
    static constexpr float MaxSeconds = 60.0f;
    static constexpr int32 MaxStepsPerTick = 8; // a long frame catches up over the next frames
    static constexpr uint32 DefaultSeed = 20260101u;

    explicit FBotMatch(uint32 InSeed = DefaultSeed)
        : Seed(InSeed)
    {
    }
    ~FBotMatch() override { LeaveWorld(); }
    FBotMatch(const FBotMatch&) = delete;
    FBotMatch& operator=(const FBotMatch&) = delete;

    void Begin(const FMatchSetup& Setup) override;
    bool Tick(float DeltaTime) override;
    FMatchResult Finish() override;

    const FBotArena& GetArena() const { return Arena; }
    float GetElapsed() const { return Elapsed; }

private:
    bool IsOver() const;
    // Gives GWorld back to the world that was in play before Begin, if the arena still holds it.
    void LeaveWorld();
    // The bot standing in for the Nth player of a team, by the order of joining its squad.
    const UMatchBot* BotFor(int32 Team, int32 Order) const;

    uint32 Seed;
    FMatchSetup Setup;
    FBotArena Arena;
    UWorld* PreviousWorld = nullptr;
    float Pending = 0.0f;
    float Elapsed = 0.0f;
    bool bOver = false;
};

// Makes dedicated servers play the bot match, with the seed of the command line's BotMatchSeed= when given.
void InstallBotMatch();
