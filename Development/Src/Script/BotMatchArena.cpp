/*
 * Builds a walled level, has a Kismet factory fill it with two squads, and plays their fight one
 * time step at a time. Step ticks the world and the sequence, lets UpdateFormations choose leaders
 * and order moves at intervals, then gives the bots their Think. A bot with a visible enemy stops
 * and shoots; otherwise its latent move goes on. Hits pass from Fire to ApplyHit, which settles
 * health, records and losses. Build has to run before Step, which uses the world, game and
 * sequence it creates.
 */
#include "BotMatchArena.h"

#include "Development/Src/VantorGame/Src/Framework/UVNGameReplicationInfo.h"
#include "Platform/Kismet/Sequence.h"
#include "Platform/Navigation/NavigationPoint.h"
#include "Platform/World/World.h"

using namespace BotMatch;

namespace
{
constexpr float PawnRadius = 34.0f;
// Also the Z of spawn points and lane goals, so that a pawn's centre there is one half height
// above the floor at Z 0.
constexpr float PawnHalfHeight = 44.0f;
constexpr float WallThickness = 20.0f;
constexpr float WallHalfHeight = 150.0f;
constexpr float NavCell = 100.0f;
constexpr float SpawnX = 1000.0f;
constexpr float LaneY = 450.0f; // team 0 advances along +LaneY, team 1 along -LaneY
constexpr float ShotRange = 4000.0f;
constexpr float ArrivalDistance = 50.0f;
// Indexed by team. Build gives the same name to the squad and to the factory's spawn set, which is
// how SquadNamed finds the squad a new bot belongs to.
const FName SquadNames[NumTeams] = {FName("Red"), FName("Blue")};
// Formation points behind the leader, in its frame (X forward, Y right).
const FVector FormationOffsets[BotsPerSquad - 1] = {{-150.0f, -120.0f, 0.0f}, {-150.0f, 120.0f, 0.0f}};

bool IsAlive(const APawn* Pawn)
{
    return Pawn && !Pawn->bDeleteMe && Pawn->Health > 0;
}

// Gives -1 for a pawn without a match bot and for a bot whose team is not set yet. That differs
// from both valid teams, so Fire counts such a pawn as a target.
int32 TeamOf(const APawn* Pawn)
{
    const UMatchBot* Bot = Pawn ? Cast<UMatchBot>(Pawn->Controller) : nullptr;
    return Bot ? Bot->TeamIndex : -1;
}
} // namespace

UMatchPawn::UMatchPawn()
{
    SetCollisionSize(PawnRadius, PawnHalfHeight);
    bBlockActors = true;
    bCollideActors = true;
    Physics = PHYS_Walking;
}

UMatchGame* UMatchBot::MatchGame() const
{
    return World ? Cast<UMatchGame>(World->GetGameInfo()) : nullptr;
}

// Needs the game and its Teams entry in place. A team outside 0 to NumTeams - 1 leaves the bot as
// it was, with no replication info spawned.
void UMatchBot::SetTeam(int32 NewTeam)
{
    UMatchGame* Game = MatchGame();
    if (!Game || NewTeam < 0 || NewTeam >= NumTeams)
    {
        return;
    }
    TeamIndex = NewTeam;
    PlayerReplicationInfo = World->Spawn<APlayerReplicationInfo>({});
    PlayerReplicationInfo->Team = Game->Teams[static_cast<std::size_t>(NewTeam)];
}

// Runs after SetTeam, because the pawn is handed the replication info that SetTeam spawned. A name
// that matches no squad changes nothing.
void UMatchBot::SetSquadName(FName NewSquadName, bool /*bFlag*/)
{
    UMatchGame* Game = MatchGame();
    AVantorSquad* Joined = Game ? Game->SquadNamed(NewSquadName) : nullptr;
    if (!Joined)
    {
        return;
    }
    Squad = Joined;
    // Read before the Add, so the first bot to join gets slot 0, and it also becomes leader.
    SquadSlot = Joined->SquadMembers.Num();
    Joined->SquadMembers.Add(this);
    if (!Joined->SquadLeader)
    {
        Joined->SquadLeader = this;
    }
    if (Pawn)
    {
        Pawn->PlayerReplicationInfo = PlayerReplicationInfo;
    }
}

void UMatchBot::NotifyEnemyBecameVisible(APawn* Seen, float /*TimeSinceLastSeen*/)
{
    // A living enemy is kept when another comes into view, so the bot does not switch targets in
    // mid-fight.
    if (!IsAlive(Enemy) && IsAlive(Seen))
    {
        Enemy = Seen;
    }
}

void UMatchBot::SeePlayer(APawn* Seen)
{
    AVantorBot::SeePlayer(Seen); // on to the native stimulus processing, which tells the squad
}

// Checks only that the target is a living pawn; line of fire and friends in the way are left to
// the other tests in Think.
bool UMatchBot::CanAttackAt(AActor* Target, FVector /*FireStart*/, bool /*bUnused*/, uint8 /*CheckType*/)
{
    return IsAlive(Target ? Target->GetAPawn() : nullptr);
}

FVector UMatchBot::GetAimLocation(FVector /*FireStart*/, AActor* Target, uint8 /*Unused*/)
{
    return Target ? Target->Location : FVector();
}

void UMatchBot::MoveTowards(const FVector& Point)
{
    // Height is ignored in the distance. Within 50 units no move is issued, so the repeated
    // formation updates don't restart moves for a bot already at its point.
    if (Pawn && (Pawn->Location - Point).Size2D() > ArrivalDistance)
    {
        MoveTo(Point);
    }
}

// Think calls this only with a live Pawn and Enemy, as both are dereferenced unchecked.
void UMatchBot::Fire()
{
    const FVector Start = static_cast<AUVNPawn*>(Pawn)->eventGetWeaponStartTraceLocation();
    // The aim error is added to the enemy's location before the direction is taken, so the trace
    // may pass beside the enemy and end on a wall or on another pawn.
    const FVector Aim = Enemy->Location + LastAttackAimOffset;
    const FVector End = Start + (Aim - Start).SafeNormal() * ShotRange;
    // Counted before the trace, so misses and shots that strike a wall or a teammate are in Shots
    // but not in Hits.
    ++Record.Shots;
    FCheckResult Hit;
    if (!World->SingleLineCheck(Hit, Pawn, End, Start, TRACE_AllBlocking) || !Hit.Actor)
    {
        return;
    }
    APawn* Victim = Hit.Actor->GetAPawn();
    if (IsAlive(Victim) && TeamOf(Victim) != TeamIndex)
    {
        ++Record.Hits;
        if (UMatchGame* Game = MatchGame())
        {
            Game->ApplyHit(*this, *Victim);
        }
    }
}

void UMatchBot::Think(float DeltaTime)
{
    if (!IsAlive(Pawn))
    {
        return;
    }
    // Runs down without an enemy too and may go below zero, so a bot that has waited long enough
    // can fire as soon as it sees someone.
    ShotCooldown -= DeltaTime;
    // A dead or missing enemy is replaced by the first visible living opponent in the list, which
    // need not be the nearest.
    if (!IsAlive(Enemy))
    {
        Enemy = nullptr;
        for (const FEnemyVisibilityInfo& Info : EnemyVisibilityList)
        {
            if (Info.bVisible && IsAlive(Info.Enemy) && TeamOf(Info.Enemy) != TeamIndex)
            {
                Enemy = Info.Enemy;
                break;
            }
        }
    }
    if (!Enemy || !IsEnemyVisible(Enemy))
    {
        Focus = nullptr;
        return;
    }
    // Cancels any move, including one UpdateFormations ordered earlier in the same step, so the
    // bot stands still while it fights.
    StopLatentMove();
    Focus = Enemy;
    if (ShotCooldown > 0.0f)
    {
        return;
    }
    // Restarted before the attack checks, so a blocked or refused shot also costs the full
    // interval and the checks run at most once per interval.
    ShotCooldown = ShotInterval;
    const FVector FireStart = static_cast<AUVNPawn*>(Pawn)->eventGetWeaponStartTraceLocation();
    // Enemy is tested again after the two native checks, because Fire reads its location.
    if (CanHitAttackTarget(false, 0) && !IsFriendlyBlockingFireLine(FireStart) && IsAlive(Enemy))
    {
        Fire();
    }
}

AVantorSquad* UMatchGame::SquadNamed(FName SquadName) const
{
    for (AVantorSquad* Squad : Squads)
    {
        if (Squad && Squad->SquadName == SquadName)
        {
            return Squad;
        }
    }
    return nullptr;
}

// Expects a living victim, which Fire checks; a second call on a dead one would count the kill and
// the loss again. From 100 health, hits of 34 leave 66, then 32, and the third brings it to -2,
// which is set to 0 and counts as the kill.
void UMatchGame::ApplyHit(UMatchBot& Shooter, APawn& Victim)
{
    Victim.Health -= ShotDamage;
    if (Victim.Health > 0)
    {
        return;
    }
    Victim.Health = 0;
    Victim.bPlayedDeath = true;
    ++Shooter.Record.Kills;
    // The controller is used for the records and released before Destroy, so the fallen bot gives
    // up its pawn while the pawn is still whole.
    if (UMatchBot* Fallen = Cast<UMatchBot>(Victim.Controller))
    {
        ++Fallen->Record.Deaths;
        if (Fallen->TeamIndex >= 0 && Fallen->TeamIndex < NumTeams)
        {
            ++Losses[static_cast<std::size_t>(Fallen->TeamIndex)];
        }
        Fallen->StopLatentMove();
        Fallen->UnPossess();
    }
    Victim.Destroy();
}

// Team must be 0 or 1, as it indexes Squads directly. A squad that is not there counts as 0.
int32 UMatchGame::LiveBots(int32 Team) const
{
    int32 Count = 0;
    const AVantorSquad* Squad = Squads[static_cast<std::size_t>(Team)];
    for (const AController* Member : Squad ? Squad->SquadMembers : TArray<AController*>())
    {
        Count += Member && IsAlive(Member->Pawn) ? 1 : 0;
    }
    return Count;
}

void UMatchGame::UpdateFormations()
{
    for (int32 Team = 0; Team < NumTeams; ++Team)
    {
        AVantorSquad* Squad = Squads[static_cast<std::size_t>(Team)];
        AVantorSquadFormation* Formation = Formations[static_cast<std::size_t>(Team)];
        // Members stay in joining order, so the earliest joiner still alive takes over. With none
        // alive the leader stays null and the squad is skipped below.
        if (!IsAlive(Squad->SquadLeader ? Squad->SquadLeader->Pawn : nullptr))
        {
            Squad->SquadLeader = nullptr;
            for (AController* Member : Squad->SquadMembers)
            {
                if (Member && IsAlive(Member->Pawn))
                {
                    Squad->SquadLeader = Member;
                    break;
                }
            }
        }
        UMatchBot* Leader = Cast<UMatchBot>(Squad->SquadLeader);
        if (!Leader)
        {
            continue;
        }
        // The leader heads for the last known enemy, else down its lane to the other end.
        const float Side = Team == 0 ? 1.0f : -1.0f;
        // Team 0 heads for (1000, 450) and team 1 for (-1000, -450). The middle wall reaches only
        // to Y 300 on either side, so both lanes pass beside it.
        FVector Goal(Side * SpawnX, Side * LaneY, PawnHalfHeight);
        for (const FKnownEnemyInfo& Known : Squad->KnownEnemies)
        {
            if (IsAlive(Known.Pawn))
            {
                Goal = Squad->GetEnemyLocation(Known.Pawn, ELT_LastKnown);
                break;
            }
        }
        // A leader with an enemy gets no move, as Think holds it in place, but the formation is
        // still laid out around it.
        if (!Leader->Enemy)
        {
            Leader->MoveTowards(Goal);
        }
        const FVector Forward = (Goal - Leader->Pawn->Location).SafeNormal2D();
        // Forward turned a quarter in the plane. For a leader at (-1000, 450) heading along +X,
        // Forward is (1, 0) and Right is (0, 1), so the offset (-150, -120) gives the point
        // (-1150, 330).
        const FVector Right(-Forward.Y, Forward.X, 0.0f);
        for (int32 Idx = 0; Idx < Formation->SquadPositions.Num(); ++Idx)
        {
            const FVector& Offset = FormationOffsets[Idx];
            Formation->SquadPositions[Idx].DesiredLocation =
                Leader->Pawn->Location + Forward * Offset.X + Right * Offset.Y;
        }
        // Has to come after the desired locations are written and before AssignedController and
        // ActualLocation are read.
        Formation->PickPositionsForSquadMembers();
        for (const FSquadFormationPosition& Position : Formation->SquadPositions)
        {
            UMatchBot* Member = Cast<UMatchBot>(Position.AssignedController);
            if (Member && IsAlive(Member->Pawn) && !Member->Enemy && Position.IsValid())
            {
                Member->MoveTowards(Position.ActualLocation);
            }
        }
    }
}

void FBotArena::Build()
{
    World = ConstructObject<UWorld>();
    World->bDedicatedServer = true;
    // Centre and half extents: the floor's top lies at Z 0, and the walls' inner faces lie exactly
    // on the arena's half length and half width.
    World->AddBox({0, 0, -50}, {ArenaHalfLength + WallThickness, ArenaHalfWidth + WallThickness, 50});
    World->AddBox({ArenaHalfLength + WallThickness, 0, WallHalfHeight},
                  {WallThickness, ArenaHalfWidth, WallHalfHeight});
    World->AddBox({-ArenaHalfLength - WallThickness, 0, WallHalfHeight},
                  {WallThickness, ArenaHalfWidth, WallHalfHeight});
    World->AddBox({0, ArenaHalfWidth + WallThickness, WallHalfHeight},
                  {ArenaHalfLength, WallThickness, WallHalfHeight});
    World->AddBox({0, -ArenaHalfWidth - WallThickness, WallHalfHeight},
                  {ArenaHalfLength, WallThickness, WallHalfHeight});
    World->AddBox({0, 0, WallHalfHeight}, {WallThickness, CoverHalfWidth, WallHalfHeight});
    const int32 CellsX = static_cast<int32>(2.0f * ArenaHalfLength / NavCell);
    const int32 CellsY = static_cast<int32>(2.0f * ArenaHalfWidth / NavCell);
    for (int32 CellX = 0; CellX < CellsX; ++CellX)
    {
        for (int32 CellY = 0; CellY < CellsY; ++CellY)
        {
            const float X = -ArenaHalfLength + NavCell * static_cast<float>(CellX);
            const float Y = -ArenaHalfWidth + NavCell * static_cast<float>(CellY);
            // Leaves out cells that touch the middle wall. With 100-unit cells these are the
            // columns starting at X -100 and 0 and the rows from Y -300 to 200, 12 of the 384
            // cells.
            const bool bUnderCover = X < WallThickness && X + NavCell > -WallThickness && Y < CoverHalfWidth &&
                                     Y + NavCell > -CoverHalfWidth;
            if (!bUnderCover)
            {
                World->NavMesh.AddPolygon(
                    {{X, Y, 0}, {X + NavCell, Y, 0}, {X + NavCell, Y + NavCell, 0}, {X, Y + NavCell, 0}});
            }
        }
    }
    AUVNGameReplicationInfo* Replication = World->Spawn<AUVNGameReplicationInfo>({});
    World->GameReplicationInfo = Replication;
    Game = World->Spawn<UMatchGame>({});
    Game->bTeamGame = true;
    // Set before the factory starts, because new bots reach their team and squad through the
    // world's game.
    World->WorldInfo->Game = Game;
    Sequence = ConstructObject<USequence>();
    Sequence->World = World;
    Factory = ConstructObject<USeqAct_AIFactory>();
    Sequence->AddSequenceObject(Factory);
    Factory->SpawnInfo.Add({UMatchBot::StaticClass()->GetFName(), UMatchPawn::StaticClass()->GetFName(), 0, false});
    for (int32 Team = 0; Team < NumTeams; ++Team)
    {
        const std::size_t Slot = static_cast<std::size_t>(Team);
        Game->Teams[Slot] = World->Spawn<AVantorTeamInfo>({});
        Game->Teams[Slot]->TeamIndex = Team;
        Game->Squads[Slot] = World->Spawn<AVantorSquad>({});
        Game->Squads[Slot]->SquadName = SquadNames[Slot];
        Game->Squads[Slot]->Team = Game->Teams[Slot];
        Game->Formations[Slot] = World->Spawn<AVantorSquadFormation>({});
        Game->Formations[Slot]->FormationSquad = Game->Squads[Slot];
        // One position per follower, the same count as FormationOffsets, which UpdateFormations
        // reads with the same index.
        Game->Formations[Slot]->SquadPositions.SetNum(BotsPerSquad - 1);
        FAIFactorySpawnSet Set;
        Set.SpawnTotal = BotsPerSquad;
        Set.MaxAlive = BotsPerSquad;
        Set.SquadName = SquadNames[Slot];
        Set.bTeam0 = Team == 0;
        Set.bTeam1 = Team == 1;
        Factory->SpawnSets.Add(Set);
    }
    // Comes after all spawn sets are added and before the loop below, which looks up one spawn
    // point link per set by name.
    Factory->UpdateDynamicLinks();
    for (int32 Team = 0; Team < NumTeams; ++Team)
    {
        const float Side = Team == 0 ? -1.0f : 1.0f;
        const int32 LinkIndex = Factory->FindVariableLink(FormatText("Set %d [Spawn Points]", Team + 1));
        for (int32 Spot = 0; Spot < BotsPerSquad; ++Spot)
        {
            // Team 0 starts at X -1000 with Y 300, 450 and 600; team 1 mirrors it at X 1000 with Y
            // -300, -450 and -600.
            const float Y = -Side * (300.0f + 150.0f * static_cast<float>(Spot));
            USeqVar_Object* Variable = ConstructObject<USeqVar_Object>();
            Variable->ObjValue = World->Spawn<APathNode>({Side * SpawnX, Y, PawnHalfHeight});
            Sequence->AddSequenceObject(Variable);
            Factory->VariableLinks[static_cast<std::size_t>(LinkIndex)].LinkedVariables.push_back(Variable);
        }
    }
    // Last, once the squads, links and spawn points the factory depends on are in place.
    Sequence->ActivateOp(Factory, USeqAct_AIFactory::InputStart);
}

std::vector<UMatchBot*> FBotArena::Bots() const
{
    std::vector<UMatchBot*> Found;
    for (AActor* Actor : World->Actors)
    {
        if (UMatchBot* Bot = Cast<UMatchBot>(Actor); Bot && !Bot->bDeleteMe)
        {
            Found.push_back(Bot);
        }
    }
    return Found;
}

void FBotArena::Step(float DeltaTime)
{
    World->Tick(DeltaTime);
    Sequence->Step(DeltaTime);
    // NextFormationTime starts at 0, so the first step already updates the formations.
    if (World->TimeSeconds >= Game->NextFormationTime)
    {
        Game->NextFormationTime = World->TimeSeconds + FormationInterval;
        Game->UpdateFormations();
    }
    // Bots returns a separate list, so actors destroyed by a shot don't disturb this loop. A bot
    // killed earlier in the same pass fails Think's first check and does not fire back.
    for (UMatchBot* Bot : Bots())
    {
        Bot->Think(DeltaTime);
    }
}

SCRIPT_HANDLERS(UMatchPawn, HANDLE(GetWeaponStartTraceLocation))
SCRIPT_HANDLERS(UMatchBot, HANDLE(SetTeam), HANDLE(SetSquadName), HANDLE(NotifyEnemyBecameVisible), HANDLE(SeePlayer),
                HANDLE(CanAttackAt), HANDLE(GetAimLocation))
