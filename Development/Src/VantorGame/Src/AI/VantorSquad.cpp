/*
 * Keeps the enemies that a squad knows about, with where and when each was last noticed, and
 * passes stimuli on to the other squads of the team. A stimulus enters through ProcessStimulus,
 * which finds or adds the enemy's record, updates its location unless the last update is too
 * recent, and then shares it. KnownEnemies is pruned while it is searched or iterated, so an index
 * into it holds only until the next such call. The squad also keeps an average position and
 * velocity of its members, refreshed by Tick or on request.
 */
#include "VantorSquad.h"

#include "VantorAI.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNWeapon.h"
#include "Platform/Script/Natives.h"

namespace
{
const FName& NameAddEnemy()
{
    static const FName Name("AddEnemy");
    return Name;
}

bool IsMovingPlatform(const AActor* Base)
{
    return Cast<AInterpActor>(Base) != nullptr;
}

// A pawn counts as controlled through its controller or the controller of the vehicle it drives.
bool IsControlled(const APawn* EnemyPawn)
{
    return EnemyPawn && (EnemyPawn->Controller || (EnemyPawn->DrivenVehicle && EnemyPawn->DrivenVehicle->Controller));
}
} // namespace

NATIVES(AVantorSquad, NATIVE(AddEnemy), NATIVE(SetKnownEnemyInfo), NATIVE(GetEnemyIndex), NATIVE(RemoveEnemy),
        NATIVE(ShouldRemoveEnemy), NATIVE(GetEnemyLocationByIndex), NATIVE(GetEnemyLocation),
        NATIVE(GetEnemyLastSeenTime), NATIVE(ProcessStimulus), NATIVE(BroadcastStimulus), NATIVE(GetSquadCentroid),
        NATIVE(GetSquadLeaderPosition), NATIVE(GetSquadLeaderLocation), NATIVE(AllMembers),
        NATIVE(AllEnemies, static_cast<AController*>(nullptr)))

float AVantorSquad::Now() const
{
    return World ? World->TimeSeconds : 0.0f;
}

// Null is removed too, so code that runs after a false answer can use the pawn without testing it.
bool AVantorSquad::ShouldRemoveEnemy(APawn* EnemyPawn)
{
    return !IsControlled(EnemyPawn);
}

// The search also prunes, so indices taken before this call may be out of date. With a stale
// record at 0 and the wanted pawn at 1, the stale one is removed and 0 is returned. The loop runs
// on after a match to clean the rest; removals behind the match do not shift it.
int32 AVantorSquad::GetEnemyIndex(APawn* EnemyPawn)
{
    int32 Found = INDEX_NONE;
    for (int32 Idx = 0; Idx < KnownEnemies.Num();)
    {
        APawn* Known = KnownEnemies[Idx].Pawn;
        if (ShouldRemoveEnemy(Known))
        {
            KnownEnemies.RemoveAt(Idx);
            continue;
        }
        if (Found == INDEX_NONE && EnemyPawn && Known == EnemyPawn)
        {
            Found = Idx;
        }
        ++Idx;
    }
    return Found;
}

// Returns an index only for an enemy that was already known. A newly added one gives INDEX_NONE,
// because its first stimulus has been handled here by the nested ProcessStimulus call.
int32 AVantorSquad::AddEnemy(AController* Noticer, AActor* Enemy)
{
    APawn* EnemyPawn = FinalTargetPawnOf(Enemy);
    if (!EnemyPawn)
    {
        return INDEX_NONE;
    }
    const int32 Existing = GetEnemyIndex(EnemyPawn);
    if (Existing != INDEX_NONE)
    {
        return Existing;
    }
    // Without this test the nested ProcessStimulus below would prune the new record, find the
    // enemy unknown and add it again without end.
    if (ShouldRemoveEnemy(EnemyPawn))
    {
        return INDEX_NONE;
    }
    FKnownEnemyInfo Record;
    Record.Pawn = EnemyPawn;
    Record.GamePawn = Cast<AUVNPawn>(EnemyPawn);
    Record.FirstNoticedTime = Record.LastSeenTime = Now();
    // The record must be in the list before ProcessStimulus runs, since that calls AddEnemy again
    // and has to find it.
    KnownEnemies.Add(Record);
    ProcessStimulus(Noticer, EnemyPawn, STIMULUS_ForceSquad, NameAddEnemy());
    return INDEX_NONE;
}

void AVantorSquad::StoreLocation(FKnownEnemyInfo& Record, const FVector& NewLocation, AActor* NewBase)
{
    Record.LastKnownBase = NewBase;
    // On a moving platform the location is stored as an offset, so it travels along. With the
    // platform at X 1000 and the enemy at 1040, 40 is stored; once the platform is at 1500, the
    // location reads as 1540.
    Record.LastKnownLocation = IsMovingPlatform(NewBase) ? NewLocation - NewBase->Location : NewLocation;
}

void AVantorSquad::SetKnownEnemyInfo(int32 Slot, APawn* EnemyPawn, FVector NewLocation)
{
    // The list may have shrunk since the index was taken: an index outside it does nothing.
    if (!KnownEnemies.IsValidIndex(Slot))
    {
        return;
    }
    FKnownEnemyInfo& Record = KnownEnemies[Slot];
    // Without a pawn there is no base, and the location is stored as a world position.
    StoreLocation(Record, NewLocation, EnemyPawn ? EnemyPawn->Base : nullptr);
    Record.LastSeenTime = Now();
    Record.LastInfoTime = Now();
}

FVector AVantorSquad::GetEnemyLocationByIndex(int32 Slot, uint8 LocationType)
{
    if (!KnownEnemies.IsValidIndex(Slot))
    {
        return {};
    }
    const FKnownEnemyInfo& Record = KnownEnemies[Slot];
    // The live position is used on request or while the last sighting is recent enough. Otherwise
    // the stored location is returned, made absolute again if it was taken on a platform.
    const bool bLive = LocationType == ELT_Actual ||
                       (LocationType == ELT_ActualIfRecent && Now() - Record.LastSeenTime < RecentSightTime);
    if (bLive && Record.Pawn)
    {
        return Record.Pawn->GetPawnViewLocation();
    }
    return IsMovingPlatform(Record.LastKnownBase) ? Record.LastKnownLocation + Record.LastKnownBase->Location
                                                  : Record.LastKnownLocation;
}

FVector AVantorSquad::GetEnemyLocation(APawn* EnemyPawn, uint8 LocationType)
{
    if (!EnemyPawn)
    {
        return {};
    }
    // Asking for the actual location skips the lookup and so prunes nothing. An enemy without a
    // record also gets its live target location, whatever type was asked for.
    const int32 Slot = LocationType == ELT_Actual ? INDEX_NONE : GetEnemyIndex(EnemyPawn);
    return Slot == INDEX_NONE ? EnemyPawn->GetTargetLocation() : GetEnemyLocationByIndex(Slot, LocationType);
}

float AVantorSquad::GetEnemyLastSeenTime(APawn* EnemyPawn)
{
    const int32 Slot = GetEnemyIndex(EnemyPawn);
    // Zero stands for an unknown enemy, which reads like one last seen at world time zero.
    return Slot == INDEX_NONE ? 0.0f : KnownEnemies[Slot].LastSeenTime;
}

bool AVantorSquad::ProcessStimulus(AController* Noticer, AActor* Enemy, uint8 StimulusType, FName EventName)
{
    const int32 Slot = AddEnemy(Noticer, Enemy);
    // This covers an enemy that cannot be recorded and one just added, whose location update and
    // sharing were left to the nested call in AddEnemy.
    if (Slot == INDEX_NONE)
    {
        return false;
    }
    const float Elapsed = Now() - KnownEnemies[Slot].LastInfoTime;
    // Within the throttle time the enemy counts as handled, but its record is not updated and
    // nothing is shared.
    if (Elapsed < StimulusThrottleTime)
    {
        return true;
    }
    APawn* EnemyPawn = KnownEnemies[Slot].Pawn;
    if (AUVNPawn* GamePawn = Cast<AUVNPawn>(EnemyPawn))
    {
        FVector Seen = GamePawn->GetPawnViewLocation();
        switch (StimulusType)
        {
        case STIMULUS_Sight:
            // An AI that sees the enemy supplies the location from its own visibility record.
            // Without a matching record, or with another kind of noticer, the pawn's present view
            // location stands.
            if (AVantorAI* NoticerAI = Cast<AVantorAI>(Noticer))
            {
                for (const FEnemyVisibilityInfo& Record : NoticerAI->EnemyVisibilityList)
                {
                    if (Record.Enemy == EnemyPawn)
                    {
                        Seen = Record.LastVisibleLocation; // the last matching record wins
                    }
                }
            }
            SetKnownEnemyInfo(Slot, GamePawn, Seen);
            break;
        case STIMULUS_Force:
        case STIMULUS_ForceSquad:
            SetKnownEnemyInfo(Slot, GamePawn, Seen);
            break;
        case STIMULUS_Hearing:
            // A noise updates the record only if enough time has passed and the enemy has moved
            // far enough from its last known location. The distance is compared squared. The
            // stimulus is shared either way.
            if (Elapsed > HearingMinInterval &&
                (Seen - GetEnemyLocationByIndex(Slot, ELT_LastKnown)).SizeSquared() > HearingMinMoveSq)
            {
                SetKnownEnemyInfo(Slot, GamePawn, Seen);
            }
            break;
        default:
            break;
        }
    }
    else if (EnemyPawn)
    {
        // Other pawns have their location stored for every type of stimulus. LastSeenTime is left
        // alone, so it does not count as a new sighting.
        FKnownEnemyInfo& Record = KnownEnemies[Slot];
        StoreLocation(Record, EnemyPawn->Location, EnemyPawn->Base);
        Record.LastInfoTime = Now();
    }
    ShareWithTeam(Noticer, Enemy, StimulusType, EventName);
    return true;
}

void AVantorSquad::ShareWithTeam(AController* Noticer, AActor* Enemy, uint8 StimulusType, FName EventName)
{
    if (!bShareStimuliWithTeam || !Team)
    {
        return;
    }
    // By index: a handler reached through the other squads may change the team's list.
    for (int32 Idx = 0; Team && Idx < Team->Squads.Num(); ++Idx)
    {
        AVantorSquad* Other = Team->Squads[Idx];
        // A squad with sharing off neither sends nor receives.
        if (!Other || Other == this || Other->bDeleteMe || !Other->bShareStimuliWithTeam)
        {
            continue;
        }
        // Cleared while the other squad works, so sharing goes one level deep and never comes back.
        Other->bShareStimuliWithTeam = false;
        Other->ProcessStimulus(Noticer, Enemy, StimulusType, EventName);
        // Setting true restores the old value, because squads with the flag off were skipped
        // above.
        Other->bShareStimuliWithTeam = true;
    }
}

// Tells the members directly, without reading or changing KnownEnemies. True means that at least
// one member was told. The loop goes by index because a handler may change the member list.
bool AVantorSquad::BroadcastStimulus(AActor* Enemy, uint8 StimulusType, FName /*EventName*/)
{
    bool bTold = false;
    for (int32 Idx = 0; Idx < SquadMembers.Num(); ++Idx)
    {
        AVantorAI* Member = Cast<AVantorAI>(SquadMembers[Idx]);
        if (Member && !Member->bDeleteMe && !Member->IgnoreNotifies())
        {
            Member->eventNoticedEnemy(FinalTargetPawnOf(Enemy), StimulusType);
            bTold = true;
        }
    }
    return bTold;
}

bool AVantorSquad::RemoveEnemy(APawn* EnemyPawn)
{
    // Records whose pawn is gone are cleared in the same pass, so the result can be true even if
    // EnemyPawn itself was not known.
    const int32 Removed = KnownEnemies.RemoveAll([EnemyPawn](const FKnownEnemyInfo& Record)
                                                 { return Record.Pawn == EnemyPawn || Record.Pawn == nullptr; });
    if (Removed == 0)
    {
        return false;
    }
    for (int32 Idx = 0; Idx < SquadMembers.Num(); ++Idx)
    {
        if (AVantorAI* Member = Cast<AVantorAI>(SquadMembers[Idx]))
        {
            // The members' visibility records are cleared along with the squad's, so no member
            // keeps a record of an enemy that the squad has dropped.
            Member->EnemyVisibilityList.RemoveAll([EnemyPawn](const FEnemyVisibilityInfo& Record)
                                                  { return Record.Enemy == EnemyPawn || Record.Enemy == nullptr; });
        }
    }
    return true;
}

void AVantorSquad::UpdateCentroid()
{
    FVector LocationSum;
    FVector VelocitySum;
    int32 Counted = 0;
    for (AController* Member : SquadMembers)
    {
        // Members without a pawn do not count toward the average: pawns at X 100 and 300 plus one
        // member without a pawn give 200.
        if (Member && Member->Pawn)
        {
            LocationSum += Member->Pawn->Location;
            VelocitySum += Member->Pawn->Velocity;
            ++Counted;
        }
    }
    // Without a member's pawn the centroid stays where it was and the squad stands still.
    if (Counted > 0)
    {
        SquadCentroid = LocationSum / static_cast<float>(Counted);
        SquadAverageVelocity = VelocitySum / static_cast<float>(Counted);
    }
    else
    {
        SquadAverageVelocity = {};
    }
    // Stamped even when nobody was counted, so GetSquadCentroid does not repeat the work at the
    // same world time.
    LastCentroidUpdateTime = Now();
}

FVector AVantorSquad::GetSquadCentroid()
{
    // However many callers ask at one world time, the average is computed once.
    if (LastCentroidUpdateTime < Now())
    {
        UpdateCentroid();
    }
    return SquadCentroid;
}

void AVantorSquad::Tick(float DeltaSeconds)
{
    AInfo::Tick(DeltaSeconds);
    // The interval grows with the squad, so larger squads refresh less often. A refresh made by
    // GetSquadCentroid also puts off the next one here.
    CentroidUpdateInterval = static_cast<float>(SquadMembers.Num()) * CentroidIntervalPerMember;
    if (LastCentroidUpdateTime + CentroidUpdateInterval < Now())
    {
        UpdateCentroid();
    }
}

// Runs Body for each member of the class, with OutController set just before the call. A false
// result from Body ends the loop. Empty slots are removed on the way, and the index stays put
// after a removal so that the next member is not skipped.
void AVantorSquad::AllMembers(UClass* BaseClass, AController*& OutController, const FScriptIterator& Body)
{
    if (!BaseClass)
    {
        return;
    }
    for (int32 Idx = 0; Idx < SquadMembers.Num();)
    {
        AController* Member = SquadMembers[Idx];
        if (!Member)
        {
            SquadMembers.RemoveAt(Idx);
            continue;
        }
        ++Idx;
        if (Member->IsA(BaseClass))
        {
            OutController = Member;
            if (!Body())
            {
                return;
            }
        }
    }
}

void AVantorSquad::AllEnemies(UClass* BaseClass, APawn*& OutPawn, AController* Requester, const FScriptIterator& Body)
{
    if (!BaseClass)
    {
        return;
    }
    for (int32 Idx = 0; Idx < KnownEnemies.Num();)
    {
        APawn* Known = KnownEnemies[Idx].Pawn;
        if (ShouldRemoveEnemy(Known))
        {
            KnownEnemies.RemoveAt(Idx);
            continue;
        }
        ++Idx;
        // Known cannot be null here, since the removal test above catches that. Without a
        // requester every enemy of the class is passed on; with one, only valid targets for it
        // are.
        if (Known->IsA(BaseClass) &&
            (!Requester || Known->IsValidEnemyTargetFor(Requester->PlayerReplicationInfo, true)))
        {
            OutPawn = Known;
            if (!Body())
            {
                return;
            }
        }
    }
}
