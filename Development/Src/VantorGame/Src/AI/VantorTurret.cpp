/*
 * Keeps a turret in step with a moving base. The base's unscaled transform is remembered at the
 * start of play and after each update, so that the next update can turn an undriven turret's aim
 * by the difference.
 */
#include "Turret.h"

#include "Platform/Script/Natives.h"
#include "Platform/World/World.h"

NATIVES(AVantorTurret, NATIVE(UpdateForMovingBase), NATIVE(IsWithinRotationClamps))

void AVantorTurret::PostBeginPlay()
{
    ATurret::PostBeginPlay();
    if (Base && !Base->IsStatic())
    {
        LastBaseTransform = Base->LocalToWorld().WithoutScale();
    }
}

void AVantorTurret::UpdateForMovingBase(AActor* MovedBase)
{
    if (!MovedBase || MovedBase->IsStatic())
    {
        return;
    }
    const FMatrix BaseTransform = MovedBase->LocalToWorld().WithoutScale();
    if (!Driver)
    {
        AimDir = (FMatrix::FromRotator(AimDir) * LastBaseTransform.Inverse() * BaseTransform).Rotator();
    }
    if (bMoveWithBase && bHardAttach && bTurretFollowsBase && World)
    {
        const FMatrix NewTransform =
            FMatrix::FromRotationTranslation(RelativeRotation.Quaternion(), RelativeLocation) * BaseTransform;
        bInBaseMove = true;
        FCheckResult Hit;
        World->MoveActor(this, NewTransform.GetOrigin() - Location, NewTransform.Rotator(), Hit);
        bInBaseMove = false;
    }
    // Stored last, because the aim correction above needs the transform from before the move.
    LastBaseTransform = BaseTransform;
}
