// Friendliness, targets, stimuli and the engine's sight and hearing hooks.
#include "AIReactionManager.h"
#include "VantorAI.h"
#include "VantorSquad.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Development/Src/VantorGame/Src/Pawn/VantorSpecialAction.h"
#include "Platform/Kismet/Sequence.h"

namespace
{
// The name is built on the first call and then reused, so no FName is created during static
// initialization.
const FName& NameSeePlayer()
{
    static const FName Name("SeePlayer");
    return Name;
}
const FName& NameSeeMonster()
{
    static const FName Name("SeeMonster");
    return Name;
}
const FName& NameHearNoise()
{
    static const FName Name("HearNoise");
    return Name;
}
} // namespace

// Without replication info on both sides the answer is no, even for a neutral controller. The
// neutral team is tested before the teams are compared, so neutrals are friends of every side.
bool AVantorAI::IsFriendly(AController* Other)
{
    if (!Other || !PlayerReplicationInfo || !Other->PlayerReplicationInfo)
    {
        return false;
    }
    if (Other->GetTeamNum() == NeutralTeam)
    {
        return true;
    }
    // Teamless sides are foes, as the team test and the valid-target test call them: two missing teams are
    // no common team.
    const ATeamInfo* Team = PlayerReplicationInfo->Team;
    return Team && Team == Other->PlayerReplicationInfo->Team;
}

bool AVantorAI::IsFriendlyPawn(APawn* Other)
{
    if (!Other)
    {
        // Null counts as a friend, so a caller that goes on only for foes also has a pawn.
        return true;
    }
    if (Other->Controller)
    {
        return IsFriendly(Other->Controller);
    }
    // A driver may have no controller of its own while the vehicle holds it, so the vehicle's
    // controller answers for the driver.
    if (Other->DrivenVehicle && Other->DrivenVehicle->Controller)
    {
        return IsFriendly(Other->DrivenVehicle->Controller);
    }
    // An uncontrolled pawn is a friend of a game pawn on its team; without a game pawn nobody is.
    return MyUVNPawn && Other->GetTeamNum() == MyUVNPawn->GetTeamNum();
}

// A null target stands for the current enemy. With bAnyTargetValid set the answer is yes even when
// there is neither.
bool AVantorAI::HasValidTarget(AActor* Target)
{
    if (bAnyTargetValid)
    {
        return true;
    }
    if (!Target)
    {
        Target = Enemy;
    }
    if (!Target)
    {
        return false;
    }
    const APawn* TargetPawn = Target->GetAPawn();
    // A target without a pawn, such as a plain actor, is valid as it is; only pawns are put to the
    // enemy test.
    return !TargetPawn || TargetPawn->IsValidEnemyTargetFor(PlayerReplicationInfo, true);
}

bool AVantorAI::ShouldCheckVisibilityOf(AController* C)
{
    // At least one of the two must be a player. The sight counter has to be below zero; the
    // negated test also turns away zero and NaN.
    if (!C || (!bIsPlayer && !C->bIsPlayer) || !(SightCounter < 0.0f))
    {
        return false;
    }
    // The check is skipped when the current state would not take the event that a sighting of C
    // raises.
    if (!StateAccepts(C->bIsPlayer ? NameSeePlayer() : NameSeeMonster()))
    {
        return false;
    }
    if (bSeeFriendly)
    {
        return true;
    }
    const AGameInfo* Game = World ? World->GetGameInfo() : nullptr;
    // Without teams everybody is worth checking. When there is no game info, the friend test below
    // decides.
    if (Game && !Game->bTeamGame)
    {
        return true;
    }
    return !IsFriendly(C);
}

bool AVantorAI::SeePawn(APawn* Other, bool bMaySkipChecks)
{
    // Game pawns are seen only through the visibility checker.
    return !Cast<AUVNPawn>(Other) && AGameAIController::SeePawn(Other, bMaySkipChecks);
}

bool AVantorAI::IgnoreNotifies()
{
    if (!Pawn || !bAcceptNotifies)
    {
        return true;
    }
    if (UGameAICommand* Active = GetActiveCommand(); Active && Active->ShouldIgnoreNotifies())
    {
        return true;
    }
    // The override cancels only this request; the tests before and after it still apply.
    if (bIgnoreNotifiesRequested && !bIgnoreNotifiesOverride)
    {
        return true;
    }
    if (MyUVNPawn && MyUVNPawn->SpecialActionIndex != 0 && !MyUVNPawn->bSpecialActionSuspended &&
        MyUVNPawn->SpecialActionClasses.IsValidIndex(MyUVNPawn->SpecialActionIndex))
    {
        // The flag is read from the default object of the action's class, so no running action
        // instance is needed. Index 0 means no action, and a suspended action does not block
        // notifies.
        UClass* ActionClass = MyUVNPawn->SpecialActionClasses[MyUVNPawn->SpecialActionIndex];
        const auto* Defaults = ActionClass ? Cast<UVantorSpecialAction>(ActionClass->GetDefaultObject()) : nullptr;
        if (Defaults && Defaults->bIgnoreAINotifies)
        {
            return true;
        }
    }
    return false;
}

// Invisible pawns, pawns that are not player pawns and friends are dropped, but a null pawn
// passes. True comes back only when a living squad has taken the stimulus.
bool AVantorAI::ProcessStimulus(APawn* Noticed, uint8 PerceptionType, FName EventName)
{
    if (Noticed && (Noticed->IsInvisible() || !Noticed->IsPlayerPawn() || IsFriendlyPawn(Noticed)))
    {
        return false;
    }
    // IgnoreNotifies holds back only the reaction manager; the squad or the event below still gets
    // the stimulus.
    if (!IgnoreNotifies() && ReactionManager)
    {
        // Seeing a human player nudges two channels, the special one first and then the plain
        // sight channel.
        if (PerceptionType == STIMULUS_Sight && Noticed && Noticed->IsHumanControlled())
        {
            ReactionManager->NudgePerceptionChannel(Noticed, STIMULUS_SightPlayer);
        }
        // A handler of the first nudge may have wiped the manager.
        if (ReactionManager)
        {
            ReactionManager->NudgePerceptionChannel(Noticed, PerceptionType);
        }
    }
    if (Squad && !Squad->bDeleteMe)
    {
        // With a squad, eventNoticedEnemy is not raised here; without one, it is the only notice
        // given.
        return Squad->ProcessStimulus(this, Noticed, PerceptionType, EventName);
    }
    eventNoticedEnemy(Noticed, PerceptionType);
    return false;
}

void AVantorAI::SeePlayer(APawn* Seen)
{
    if (!Seen || !Pawn || Seen == Pawn || IsFriendlyPawn(Seen))
    {
        return;
    }
    // By index: an activated sequence may change the pawn's events; the pawn itself may go.
    for (std::size_t Idx = 0; Pawn && Idx < Pawn->GeneratedEvents.size(); ++Idx)
    {
        if (auto* SeeEnemy = Cast<USeqEvent_AISeeEnemy>(Pawn->GeneratedEvents[Idx]))
        {
            SeeEnemy->CheckActivate(Pawn, Seen, false);
        }
    }
    ProcessStimulus(Seen, STIMULUS_Sight, NameSeePlayer());
}

void AVantorAI::HearNoise(AActor* NoiseMaker, float Loudness, FName NoiseType)
{
    // The noise is judged by its instigator and not by the actor that made it, so a noise without
    // a controlled instigator is dropped.
    APawn* Maker = NoiseMaker ? NoiseMaker->Instigator : nullptr;
    if (!Maker || !Maker->Controller || IsFriendlyPawn(Maker) || !StateAccepts(NameHearNoise()) ||
        !CanHear(NoiseMaker->Location, Loudness, NoiseMaker))
    {
        return;
    }
    eventHearNoise(NoiseMaker, Loudness, NoiseType);
}

bool AVantorAI::CanHear(const FVector& NoiseLoc, float Loudness, AActor* NoiseMaker)
{
    APawn* Maker = NoiseMaker ? NoiseMaker->Instigator : nullptr;
    if (!Maker || !Maker->Controller || !Pawn)
    {
        return false;
    }
    // A visible enemy is heard through obstacles.
    const FEnemyVisibilityInfo* Record = FindVisibilityRecord(Maker->Controller->Pawn);
    if (!Record || !Record->bVisible)
    {
        return AGameAIController::CanHear(NoiseLoc, Loudness, NoiseMaker);
    }
    // The old value is saved because the pawn may already have had the flag off. It is changed
    // only for the length of the base call.
    const bool bSavedLOSHearing = Pawn->bLOSHearing;
    Pawn->bLOSHearing = false;
    const bool bHeard = AGameAIController::CanHear(NoiseLoc, Loudness, NoiseMaker);
    Pawn->bLOSHearing = bSavedLOSHearing;
    return bHeard;
}

// A missing enemy, pawn or squad asks for a new evaluation at once. Otherwise the time since the
// last one decides: too soon is no, too long is yes, and in between the squad's enemies are
// compared with the current one.
bool AVantorAI::ShouldReEvaluateEnemyList()
{
    APawn* Current = Enemy;
    if (!Current || !Pawn || !Squad)
    {
        return true;
    }
    const float Now = World ? World->TimeSeconds : 0.0f;
    const float Elapsed = Now - LastEnemyEvaluationTime;
    if (Elapsed < MinReEvaluateInterval)
    {
        return false;
    }
    if (Elapsed > MaxReEvaluateInterval)
    {
        return true;
    }
    const float CurrentRating = eventGetBaseEnemyRating(Current, (Current->Location - Pawn->Location).SizeSquared());
    // By index: script's rating may change the squad's list.
    for (int32 Idx = 0; Squad && Idx < Squad->KnownEnemies.Num(); ++Idx)
    {
        APawn* Candidate = Squad->KnownEnemies[Idx].Pawn;
        // Pawn is tested on every pass because the rating event may have taken it away.
        if (!Candidate || Candidate == Current || !Pawn)
        {
            continue;
        }
        // An enemy not seen for a while is passed over, unless the current enemy is visible.
        if (Now - Squad->KnownEnemies[Idx].LastSeenTime >= SquadEnemyForgetTime && !IsEnemyVisible(Current))
        {
            continue;
        }
        const float DistSq = (Candidate->Location - Pawn->Location).SizeSquared();
        // A candidate within melee range wins without being rated. Elsewhere it must rate strictly
        // higher, so a tie keeps the current enemy.
        if (DistSq < MeleeRange * MeleeRange || eventGetBaseEnemyRating(Candidate, DistSq) > CurrentRating)
        {
            return true;
        }
    }
    return false;
}
