/*
 * Builds a small world for the AI tests and keeps a text log of the script events that native code
 * raises. The FArena constructor sets up the world, game and teams that the spawn helpers rely on,
 * and Run then advances them frame by frame. The bot's handlers write to Events through Record,
 * which tests read directly or through Count, while a few handlers also return answers that a test
 * sets on the bot.
 */
#include "AIFixture.h"

#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"

#include <cmath>

namespace AIArena
{
void UArenaBot::Record(const char* Event, const UObject* Subject)
{
    Events.push_back(std::string(Event) + ":" + (Subject ? Subject->GetName().ToUtf8() : std::string("None")));
    // The entry is already in Events when the callback runs, so a callback can read it there. It
    // is passed the event name but not the subject.
    if (OnEvent)
    {
        OnEvent(*this, Event);
    }
}

void UArenaBot::NotifyEnemyBecameVisible(APawn* Seen, float /*TimeSinceLastSeen*/)
{
    Record("BecameVisible", Seen);
}

void UArenaBot::NotifyLostEnemyVisibility(APawn* Lost)
{
    Record("Lost", Lost);
}

void UArenaBot::SeePlayer(APawn* Seen)
{
    // Recorded before the native call, so whatever that call raises comes later in Events:
    // SeePlayer, then Noticed.
    Record("SeePlayer", Seen);
    AVantorBot::SeePlayer(Seen); // as the script's handler does: on to the native stimulus processing
}

void UArenaBot::SeeMonster(APawn* Seen)
{
    Record("SeeMonster", Seen);
}

void UArenaBot::NoticedEnemy(APawn* Noticed, uint8 /*PerceptionType*/)
{
    Record("Noticed", Noticed);
}

float UArenaBot::GetBaseEnemyRating(APawn* /*Rated*/, float DistanceSquared)
{
    // The root turns the squared distance back into units, so nearer enemies rate higher: with
    // BaseRating 0, a squared distance of 250000 rates -500.
    return BaseRating - std::sqrt(DistanceSquared);
}

bool UArenaBot::CanAttackAt(AActor* Target, FVector /*FireStart*/, bool /*bUnused*/, uint8 /*CheckType*/)
{
    Record("CanAttackAt", Target);
    return bCanAttack;
}

FVector UArenaBot::GetAimLocation(FVector /*FireStart*/, AActor* Target, uint8 /*Unused*/)
{
    return Target ? Target->Location : FVector();
}

int32 UArenaBot::Count(const std::string& Prefix) const
{
    int32 Found = 0;
    for (const std::string& Event : Events)
    {
        // Searching backwards from position 0 can match only at the start, so "Lost" counts
        // "Lost:Name" but not a pawn name that contains it.
        Found += Event.rfind(Prefix, 0) == 0 ? 1 : 0;
    }
    return Found;
}

FArena::FArena(bool bWall)
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    World = ConstructObject<UWorld>();
    // Centred 50 below zero with a half-height of 50, the floor has its top at Z 0, level with the
    // navigation polygon.
    World->AddBox({0, 0, -50}, {8000, 8000, 50});
    if (bWall)
    {
        World->AddBox({WallX, 0, 200}, {20, WallHalfWidth, 200});
    }
    World->NavMesh.AddPolygon({{-8000, -8000, 0}, {8000, -8000, 0}, {8000, 8000, 0}, {-8000, 8000, 0}});
    GameInfo = World->Spawn<AUVNGameReplicationInfo>({});
    World->GameReplicationInfo = GameInfo;
    Game = World->Spawn<AUVNGame>({});
    Game->bTeamGame = true;
    for (int32 Team = 0; Team < 2; ++Team)
    {
        Teams[Team] = World->Spawn<AVantorTeamInfo>({});
        Teams[Team]->TeamIndex = Team;
    }
}

UAIVisibilityManager* FArena::Visibility() const
{
    return Game->VisibilityManager;
}

APlayerReplicationInfo* FArena::MakeInfo(int32 Team)
{
    auto* Info = World->Spawn<APlayerReplicationInfo>({});
    Info->Team = Teams[Team];
    return Info;
}

UArenaPawn* FArena::SpawnPawn(const FVector& FloorPoint, int32 Yaw)
{
    UArenaPawn* Pawn = World->Spawn<UArenaPawn>(FloorPoint + FVector(0, 0, HalfHeight), FRotator(0, Yaw, 0));
    Pawn->Physics = PHYS_Walking;
    return Pawn;
}

UArenaBot* FArena::SpawnBot(const FVector& FloorPoint, int32 Team, int32 Yaw)
{
    UArenaPawn* Pawn = SpawnPawn(FloorPoint, Yaw);
    UArenaBot* Bot = World->Spawn<UArenaBot>(Pawn->Location, Pawn->Rotation);
    // Bot and pawn share one replication info, set on both before Possess, so the team is already
    // known on either side when possession runs.
    Bot->PlayerReplicationInfo = MakeInfo(Team);
    Pawn->PlayerReplicationInfo = Bot->PlayerReplicationInfo;
    Bot->Possess(Pawn);
    // Sightings are reacted to at once by default; a test that needs a delay sets its own after
    // this returns.
    Bot->EnemyReactionTime = 0.0f;
    return Bot;
}

APlayerController* FArena::SpawnPlayer(const FVector& FloorPoint, int32 Team, int32 Yaw)
{
    UArenaPawn* Pawn = SpawnPawn(FloorPoint, Yaw);
    auto* Player = World->Spawn<APlayerController>(Pawn->Location, Pawn->Rotation);
    Player->PlayerReplicationInfo = MakeInfo(Team);
    Pawn->PlayerReplicationInfo = Player->PlayerReplicationInfo;
    Player->Possess(Pawn);
    return Player;
}

void FArena::Run(float Seconds, float DeltaSeconds)
{
    // Rounds, because a quotient just under a whole number would lose a frame if cut off: 3
    // seconds at 1/60 gives 180 ticks. A zero or negative step runs no frames.
    const int32 Frames = DeltaSeconds > 0.0f ? static_cast<int32>(std::lround(Seconds / DeltaSeconds)) : 0;
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        World->Tick(DeltaSeconds);
    }
}
} // namespace AIArena

using namespace AIArena;
SCRIPT_HANDLERS(UArenaPawn, HANDLE(CanRotate), HANDLE(GetWeaponStartTraceLocation))
SCRIPT_HANDLERS(UArenaBot, HANDLE(NotifyEnemyBecameVisible), HANDLE(NotifyLostEnemyVisibility), HANDLE(SeePlayer),
                HANDLE(SeeMonster), HANDLE(NoticedEnemy), HANDLE(GetBaseEnemyRating), HANDLE(CanAttackAt),
                HANDLE(GetAimLocation))
