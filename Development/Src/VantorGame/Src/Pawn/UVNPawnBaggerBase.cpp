/*
 * Advances the arm of a pawn in interpolating physics through yaw, raise, stretch and winch, in
 * that order. Each axis turns its input into a velocity with IntegrateAxis, adds it to a position
 * and, while moving, tests whether that position has passed its target or limit. The axes share
 * the Steering, Rise, Throttle and Wind inputs, and a finishing axis may clear or set another's
 * input, which passes motion between raise and stretch. Positive input drives a position down and
 * negative input drives it up, so the stop tests follow that sign.
 */
#include "UVNPawnBaggerBase.h"

#include "Platform/Animation/SkelControl.h"
#include "Platform/Animation/SkeletalMeshComponent.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float IdleInput = 0.0001f;
constexpr float MovingVelocity = 0.0001f;
// Converts raise and stretch velocities to the 0 to 1 position scale: at the default maximum of
// 8192, full travel takes at least 2 seconds.
constexpr float UnitsPerPosition = 16384.0f;

bool Idle(float Input)
{
    return std::fabs(Input) < IdleInput;
}

bool Moving(float Velocity)
{
    return std::fabs(Velocity) >= MovingVelocity;
}
} // namespace

float IntegrateAxis(float Velocity, float Input, float DeltaSeconds, float Damping, float Acceleration,
                    float MaxVelocity)
{
    // Damping fades as the input nears full. From rest, input 1, acceleration 8192 and a 0.1 s
    // step give a velocity of -81.92; with input 0 and damping 4, the same step keeps 60 percent
    // of the velocity.
    Velocity += DeltaSeconds * (-(1.0f - std::fabs(Input)) * Damping * Velocity - Input * Acceleration * DeltaSeconds);
    const float Max = std::fabs(MaxVelocity);
    // A non-finite result restarts the axis from rest instead of spreading into its position.
    return std::isfinite(Velocity) ? std::clamp(Velocity, -Max, Max) : 0.0f;
}

void AUVNPawnBaggerBase::GetReplicatedProperties(FReplicationContext& Context)
{
    AGamePawn::GetReplicatedProperties(Context);
    Context.ReplicateObject(FName("TargetTurret"), TargetTurret, Context.bNetInitial || bNetDirty);
    // The values below go out only with the initial replication; this method does not send later
    // changes to them.
    if (!Context.bNetInitial)
    {
        return;
    }
    Context.Replicate(FName("BaggerState"), BaggerState);
    Context.Replicate(FName("Steering"), Steering);
    Context.Replicate(FName("Throttle"), Throttle);
    Context.Replicate(FName("Rise"), Rise);
    Context.Replicate(FName("Wind"), Wind);
    Context.Replicate(FName("YawAngVel"), YawAngVel);
    Context.Replicate(FName("CurrentYawAng"), CurrentYawAng);
    Context.Replicate(FName("DesiredYawAng"), DesiredYawAng);
    Context.Replicate(FName("RaiseAngVel"), RaiseAngVel);
    Context.Replicate(FName("CurrentRaiseRate"), CurrentRaiseRate);
    Context.Replicate(FName("DesiredArmDist"), DesiredArmDist);
    Context.Replicate(FName("StretchVel"), StretchVel);
    Context.Replicate(FName("CurrentStretchRate"), CurrentStretchRate);
    Context.Replicate(FName("DesiredWindLength"), DesiredWindLength);
    Context.Replicate(FName("WindVel"), WindVel);
    Context.Replicate(FName("CurrentWindLength"), CurrentWindLength);
    Context.Replicate(FName("SpringState"), SpringState);
}

void AUVNPawnBaggerBase::PerformPhysics(float DeltaSeconds)
{
    // Interpolating mode returns here even when the step is zero, negative or non-finite, so such
    // a step is dropped and the base physics does not run.
    if (Physics == PHYS_Interpolating)
    {
        if (DeltaSeconds > 0.0f && std::isfinite(DeltaSeconds))
        {
            PhysInterpolating(DeltaSeconds);
        }
        return;
    }
    AGamePawn::PerformPhysics(DeltaSeconds);
}

// Positive when the arm tip is horizontally nearer than DesiredArmDist, negative when farther: a
// desired 500 with the tip at 480 gives 20. Without a mesh or tip bone name the tip counts as the
// pawn's own location, so the gap is the whole DesiredArmDist.
float AUVNPawnBaggerBase::ArmGap() const
{
    FVector Tip = Location;
    if (Mesh && !ArmTipBoneName.IsNone())
    {
        Tip = Mesh->GetBoneLocation(ArmTipBoneName);
    }
    return DesiredArmDist - (Tip - Location).Size2D();
}

void AUVNPawnBaggerBase::StopRaiseAndStretch()
{
    RaiseAngVel = 0.0f;
    Throttle = 0.0f;
    Rise = 0.0f;
}

void AUVNPawnBaggerBase::PhysInterpolating(float DeltaSeconds)
{
    // Order matters: TickRaise may hand over by setting Throttle, which TickStretch then reads in
    // the same step, whereas a Rise set by TickStretch waits for the next step.
    TickYaw(DeltaSeconds);
    TickRaise(DeltaSeconds);
    TickStretch(DeltaSeconds);
    TickWinch(DeltaSeconds);
}

void AUVNPawnBaggerBase::TickYaw(float DeltaSeconds)
{
    if (!YawControl)
    {
        return;
    }
    // With linked axes the priority reverses between states: operated favours yaw, then raise,
    // stretch and winch, while automatic favours the winch first and lets yaw move only once the
    // other three inputs are idle.
    const bool bIntegrate =
        BaggerState == BAGGER_Operated ||
        (BaggerState == BAGGER_Automatic && (!bLinkedAxes || (Idle(Rise) && Idle(Throttle) && Idle(Wind))));
    if (bIntegrate)
    {
        YawAngVel = IntegrateAxis(YawAngVel, Steering, DeltaSeconds, YawAngDamping, YawAngAccel, MaxYawAngVel);
        CurrentYawAng += YawAngVel * DeltaSeconds;
    }
    if (Moving(YawAngVel))
    {
        // Only the difference is wrapped; CurrentYawAng itself keeps accumulating. Positive
        // steering lowers the yaw, so a target of 1000 and a yaw of 990 differ by 10, which means
        // the target was passed and the yaw snaps to it.
        const int32 Difference = WrapRotation(static_cast<int32>(std::lround(DesiredYawAng)) -
                                              static_cast<int32>(std::lround(CurrentYawAng)));
        const bool bPassed = (Steering > 0.0f && Difference > 0) || (Steering < 0.0f && Difference < 0);
        if (bPassed)
        {
            CurrentYawAng = DesiredYawAng;
            YawAngVel = 0.0f;
            Steering = 0.0f;
            if (BaggerState == BAGGER_Automatic)
            {
                eventStopBagger();
            }
            else
            {
                PlayStopSound(YawStopSound);
            }
        }
    }
    YawControl->BoneRotation.Yaw = static_cast<int32>(std::lround(CurrentYawAng));
}

void AUVNPawnBaggerBase::TickRaise(float DeltaSeconds)
{
    if (!RaiseControl || !RaiseInverseControl)
    {
        return;
    }
    const bool bIntegrate = (BaggerState == BAGGER_Operated && (!bLinkedAxes || Idle(Steering))) ||
                            (BaggerState == BAGGER_Automatic && (!bLinkedAxes || (Idle(Throttle) && Idle(Wind))));
    if (bIntegrate)
    {
        RaiseAngVel = IntegrateAxis(RaiseAngVel, Rise, DeltaSeconds, RaiseAngDamping, RaiseAngAccel, MaxRaiseAngVel);
        CurrentRaiseRate += RaiseAngVel * DeltaSeconds / UnitsPerPosition;
    }
    if (Moving(RaiseAngVel))
    {
        const float Gap = ArmGap();
        if (Rise > 0.0f)
        {
            if (BaggerState == BAGGER_Operated)
            {
                // Reaching the distance ends the raise and fires CalcWindHanger; running out of
                // raise travel first hands the motion to stretch with the same input sign.
                if (Gap > 0.0f)
                {
                    StopRaiseAndStretch();
                    eventCalcWindHanger(TurretLocation());
                }
                else if (CurrentRaiseRate <= 0.0f)
                {
                    CurrentRaiseRate = 0.0f;
                    RaiseAngVel = 0.0f;
                    Throttle = 1.0f;
                    Rise = 0.0f;
                    PlayStopSound(AxisStopSound);
                }
            }
            else if (BaggerState == BAGGER_Automatic && (Gap > 0.0f || CurrentRaiseRate <= 0.0f))
            {
                // Automatic raise follows stretch, so either condition ends the arm move without a
                // handover.
                CurrentRaiseRate = std::max(CurrentRaiseRate, 0.0f);
                StopRaiseAndStretch();
                PlayStopSound(AxisStopSound);
            }
        }
        else if (Rise < 0.0f)
        {
            if (BaggerState == BAGGER_Operated)
            {
                if (Gap < 0.0f)
                {
                    StopRaiseAndStretch();
                    eventCalcWindHanger(TurretLocation());
                }
                else if (CurrentRaiseRate >= 1.0f)
                {
                    CurrentRaiseRate = 1.0f;
                    RaiseAngVel = 0.0f;
                    Rise = 0.0f;
                    Throttle = -1.0f;
                    PlayStopSound(AxisStopSound);
                }
            }
            else if (BaggerState == BAGGER_Automatic && (Gap < 0.0f || CurrentRaiseRate >= 1.0f))
            {
                CurrentRaiseRate = std::min(CurrentRaiseRate, 1.0f);
                StopRaiseAndStretch();
                PlayStopSound(AxisStopSound);
            }
        }
    }
    // The two strengths sum to 1, for example 0.25 and 0.75, so both must be set from the same
    // position.
    RaiseControl->SetSkelControlStrength(CurrentRaiseRate, 0.0f);
    RaiseInverseControl->SetSkelControlStrength(1.0f - CurrentRaiseRate, 0.0f);
    if (RaiseExtraControl)
    {
        RaiseExtraControl->SetSkelControlStrength(CurrentRaiseRate, 0.0f);
    }
}

void AUVNPawnBaggerBase::TickStretch(float DeltaSeconds)
{
    const bool bIntegrate = (BaggerState == BAGGER_Operated && (!bLinkedAxes || (Idle(Steering) && Idle(Rise)))) ||
                            (BaggerState == BAGGER_Automatic && (!bLinkedAxes || Idle(Wind)));
    if (bIntegrate)
    {
        StretchVel = IntegrateAxis(StretchVel, Throttle, DeltaSeconds, StretchDamping, StretchAccel, MaxStretchVel);
        CurrentStretchRate += StretchVel * DeltaSeconds / UnitsPerPosition;
    }
    if (Moving(StretchVel))
    {
        const float Gap = ArmGap();
        if (Throttle > 0.0f && (Gap > 0.0f || CurrentStretchRate <= 0.0f) &&
            (BaggerState == BAGGER_Operated || BaggerState == BAGGER_Automatic))
        {
            CurrentStretchRate = std::max(CurrentStretchRate, 0.0f);
            StretchVel = 0.0f;
            Throttle = 0.0f;
            if (BaggerState == BAGGER_Operated)
            {
                Rise = 0.0f;
                eventCalcWindHanger(TurretLocation());
            }
            else if (BaggerState == BAGGER_Automatic)
            {
                Rise = 1.0f;
                PlayStopSound(AxisStopSound);
            }
        }
        else if (Throttle < 0.0f)
        {
            if (BaggerState == BAGGER_Operated && (Gap < 0.0f || CurrentStretchRate >= 1.0f))
            {
                CurrentStretchRate = std::min(CurrentStretchRate, 1.0f);
                StretchVel = 0.0f;
                Throttle = 0.0f;
                Rise = 0.0f;
                eventCalcWindHanger(TurretLocation());
            }
            else if (BaggerState == BAGGER_Automatic &&
                     (Gap < 0.0f || CurrentStretchRate >= 1.0f || CurrentRaiseRate < 1.0f))
            {
                // Automatic stretch toward 1 needs the raise position at 1 already: at 0.4 the
                // stretch halts as soon as it moves, and Rise takes over.
                CurrentStretchRate = std::min(CurrentStretchRate, 1.0f);
                StretchVel = 0.0f;
                Throttle = 0.0f;
                Rise = -1.0f;
                PlayStopSound(AxisStopSound);
            }
        }
    }
    if (StretchControl)
    {
        StretchControl->SetSkelControlStrength(CurrentStretchRate, 0.0f);
    }
    if (RaiseRollControl)
    {
        // Uses the raise position TickRaise left for this step: 0.5 with a scale of 1 gives a roll
        // of 8192.
        RaiseRollControl->BoneRotation.Roll =
            static_cast<int32>(std::lround(CurrentRaiseRate * UnitsPerPosition * RaiseRollScale));
    }
}

void AUVNPawnBaggerBase::TickWinch(float DeltaSeconds)
{
    // Operated winding waits for the other inputs whatever bLinkedAxes says; automatic winding
    // never waits.
    const bool bIntegrate = (BaggerState == BAGGER_Operated && Idle(Steering) && Idle(Throttle) && Idle(Rise)) ||
                            BaggerState == BAGGER_Automatic;
    if (bIntegrate)
    {
        WindVel = IntegrateAxis(WindVel, Wind, DeltaSeconds, WindDamping, WindAccel, MaxWindVel);
        CurrentWindLength += WindVel * DeltaSeconds;
    }
    if (Moving(WindVel))
    {
        const float Difference = DesiredWindLength - CurrentWindLength;
        // Positive Wind shortens the length, so a desired 100 against a current 98 counts as
        // passed and the length snaps to 100.
        if ((Wind > 0.0f && Difference > 0.0f) || (Wind < 0.0f && Difference < 0.0f))
        {
            CurrentWindLength = DesiredWindLength;
            Wind = 0.0f;
            WindVel = 0.0f;
            if (BaggerState == BAGGER_Operated)
            {
                eventDoPickerAnim(1);
            }
        }
    }
    if (WinchControl)
    {
        WinchControl->BoneTranslation.X = CurrentWindLength;
    }
}
