/*
 * Brings a pawn to an exact point and yaw over several ticks, and converts positions between world
 * space and the frame of a base actor. SetReachPreciseDestination and SetFacePreciseRotation arm a
 * request through a pair of flags, one for "wanted" and one for "reached". TickPreciseMove then
 * works on both requests and raises ReachedPrecisePosition when neither is pending. A destination
 * on a moving base is also kept as an offset in that base's frame, so it travels with the base.
 */
#include "VantorSpecialAction.h"

#include "UVNPawn.h"

#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"

#include <cmath>

NATIVES(UVantorSpecialAction, NATIVE(SetReachPreciseDestination, false), NATIVE(SetFacePreciseRotation),
        NATIVE(ResetFacePreciseRotation), NATIVE(ForcePawnRotation), NATIVE(RelativeToWorldOffset),
        NATIVE(WorldToRelativeOffset), NATIVE(Vect2BP), NATIVE(BP2Vect), NATIVE(GetSpeedModifier),
        NATIVE(GetIdealCameraOrigin))

void VectorToBasedPosition(const AActor* Actor, FBasedPosition& Out, const FVector& Position, AActor* ForcedBase)
{
    AActor* Base = ForcedBase ? ForcedBase : (Actor ? Actor->Base : nullptr);
    // World geometry counts as no base, even when forced, and the position is then stored in world
    // space.
    if (Base && Base->bWorldGeometry)
    {
        Base = nullptr;
    }
    Out.Base = Base;
    // Undoes the base's translation first, then its rotation; BasedPositionToVector applies them
    // in reverse. With a base at (100, 0, 0) turned 90 degrees in yaw, the point (100, 50, 0) is
    // stored as (50, 0, 0).
    Out.Position = Base ? Base->Rotation.Quaternion().Inverse().RotateVector(Position - Base->Location) : Position;
}

FVector BasedPositionToVector(const FBasedPosition& Position)
{
    if (Position.Base && !Position.Base->bDeleteMe)
    {
        return Position.Base->Location + Position.Base->Rotation.Quaternion().RotateVector(Position.Position);
    }
    return Position.Position;
}

void UVantorSpecialAction::SetReachPreciseDestination(FVector Destination, bool bCancel)
{
    // Cancelling leaves PreciseDestination as it was, because the tick reads it only while the
    // flags ask for it.
    if (bCancel)
    {
        bReachPreciseDestination = false;
        bReachedPreciseDestination = false;
        PreciseDestBase = nullptr;
        return;
    }
    PreciseDestination = Destination;
    bReachPreciseDestination = true;
    bReachedPreciseDestination = false;
    // A destination set off a moving base is a world point: the base of an earlier one must not carry it away.
    PreciseDestBase = nullptr;
    AActor* Base = ActionPawn ? ActionPawn->Base : nullptr;
    if (Base && !Base->bWorldGeometry)
    {
        PreciseDestBase = Base;
        PreciseDestRelOffset = Base->Rotation.Quaternion().Inverse().RotateVector(Destination - Base->Location);
    }
}

void UVantorSpecialAction::SetFacePreciseRotation(FRotator NewRotation, float InterpolationTime)
{
    if (!ActionPawn)
    {
        return;
    }
    // An infinite time would make each turning step zero and the turn would never end; as 0 it
    // completes on the next tick that handles it.
    PreciseRotationInterpolationTime = std::isfinite(InterpolationTime) ? InterpolationTime : 0.0f;
    PreciseRotation = NewRotation;
    bReachPreciseRotation = true;
    bReachedPreciseRotation = false;
    if (!Cast<APlayerController>(ActionPawn->Controller))
    {
        ActionPawn->SetDesiredRotation(NewRotation, true, true, PreciseRotationInterpolationTime, true);
    }
}

void UVantorSpecialAction::ResetFacePreciseRotation()
{
    if (!ActionPawn)
    {
        return;
    }
    if (Cast<APlayerController>(ActionPawn->Controller))
    {
        PreciseRotationInterpolationTime = 0.0f;
        bReachPreciseRotation = false;
        bReachedPreciseRotation = false;
    }
    else
    {
        ActionPawn->LockDesiredRotation(false, false);
    }
}

void UVantorSpecialAction::ForcePawnRotation(APawn* P, FRotator NewRotation)
{
    // A pawn that already has this rotation is left alone, together with its controller's view and
    // focal point.
    if (!P || P->Rotation == NewRotation)
    {
        return;
    }
    P->Rotation = NewRotation;
    P->LockDesiredRotation(false, false);
    P->SetDesiredRotation(NewRotation, false, false, -1.0f, true);
    AController* Controller = P->Controller;
    if (!Controller)
    {
        return;
    }
    // A player in free camera keeps its own view.
    if (APlayerController* Player = Cast<APlayerController>(Controller); Player && Player->eventInFreeCam())
    {
        return;
    }
    // The view follows the pawn's yaw only; the controller's own pitch and roll are kept.
    const FRotator ViewRotation(Controller->Rotation.Pitch, P->Rotation.Yaw, Controller->Rotation.Roll);
    P->SetDesiredRotation(ViewRotation, false, false, -1.0f, true);
    Controller->SetFocalPoint(P->Location + P->Rotation.Vector() * 1024.0f, false);
}

FVector UVantorSpecialAction::RelativeToWorldOffset(FRotator InRotation, FVector RelativeSpaceOffset)
{
    return FMatrix::FromRotator(InRotation).TransformVector(RelativeSpaceOffset);
}

FVector UVantorSpecialAction::WorldToRelativeOffset(FRotator InRotation, FVector WorldSpaceOffset)
{
    // The inverse of RelativeToWorldOffset: at a yaw of 90 degrees, (0, 1, 0) comes back as (1, 0,
    // 0).
    return InRotation.Quaternion().Inverse().RotateVector(WorldSpaceOffset);
}

void UVantorSpecialAction::Vect2BP(FBasedPosition& OutPosition, FVector Position)
{
    // Without a pawn, OutPosition is not written and keeps the caller's values.
    if (ActionPawn)
    {
        VectorToBasedPosition(ActionPawn, OutPosition, Position, ActionPawn->ClampedBase);
    }
}

FVector UVantorSpecialAction::BP2Vect(FBasedPosition Position)
{
    if (!ActionPawn)
    {
        VLog(NAME_Log, "Tried to get base position w/ no pawn %s", GetName());
        return {};
    }
    return BasedPositionToVector(Position);
}

void UVantorSpecialAction::TickPreciseMove(float DeltaSeconds)
{
    if (!ActionPawn || (!bPreciseMoveAlways && !ActionPawn->IsLocallyControlled()))
    {
        return;
    }
    AUVNPawn* P = ActionPawn;
    // While the controller is updating, the walk is skipped but the rotation below still advances.
    const bool bReplaying = ActionController && ActionController->bUpdating;
    if (!bReplaying && bReachPreciseDestination && !bReachedPreciseDestination)
    {
        if (PreciseDestBase && !PreciseDestBase->bDeleteMe)
        {
            PreciseDestination =
                PreciseDestBase->Location + PreciseDestBase->Rotation.Quaternion().RotateVector(PreciseDestRelOffset);
        }
        const FVector Delta = PreciseDestination - P->Location;
        // Distance is measured horizontally, so a height difference neither delays arrival nor is
        // corrected.
        const float Distance = Delta.Size2D();
        if (Distance > 1.0f)
        {
            const FVector Direction = Delta.SafeNormal2D();
            const float MaxSpeed = P->MaxSpeedModifier() * P->GroundSpeed;
            // The speed is capped so that one tick cannot overshoot. With 10 units left and a 0.05
            // second tick, 200 is enough even if the pawn could do 600; with 100 units left, 2000
            // is cut to 600.
            const float Speed = DeltaSeconds > 0.0f ? std::min(Distance / DeltaSeconds, MaxSpeed) : MaxSpeed;
            P->Velocity = Direction * Speed;
            P->Acceleration = P->Velocity.SafeNormal();
        }
        else
        {
            P->Velocity = {};
            P->Acceleration = {};
            bReachedPreciseDestination = true;
        }
    }
    if (bReachPreciseRotation && !bReachedPreciseRotation)
    {
        int32 Yaw;
        // Each step covers the tick's share of the time still left, which gives an even turn. For
        // 9000 units over 0.3 seconds, a 0.1 second tick turns 3000, and the next turns half of
        // the remaining 6000. The last step assigns the exact yaw, so rounding does not
        // accumulate.
        if (DeltaSeconds < PreciseRotationInterpolationTime)
        {
            const int32 Difference = WrapRotation(PreciseRotation.Yaw - P->Rotation.Yaw);
            Yaw = WrapRotation(P->Rotation.Yaw + static_cast<int32>(static_cast<float>(Difference) * DeltaSeconds /
                                                                    PreciseRotationInterpolationTime));
            PreciseRotationInterpolationTime -= DeltaSeconds;
        }
        else
        {
            Yaw = PreciseRotation.Yaw;
            bReachedPreciseRotation = true;
        }
        ForcePawnRotation(P, FRotator(P->Rotation.Pitch, Yaw, P->Rotation.Roll));
    }
    const bool bDestinationPending = bReachPreciseDestination && !bReachedPreciseDestination;
    const bool bRotationPending = bReachPreciseRotation && !bReachedPreciseRotation;
    // Requires at least one reached flag, otherwise the event would fire on every idle tick.
    if (!bDestinationPending && !bRotationPending && (bReachedPreciseDestination || bReachedPreciseRotation))
    {
        // The flags are cleared before the event, so that a move which script arms inside its
        // handler is not wiped out.
        bReachPreciseDestination = false;
        bReachedPreciseDestination = false;
        bReachPreciseRotation = false;
        bReachedPreciseRotation = false;
        eventReachedPrecisePosition();
    }
}
