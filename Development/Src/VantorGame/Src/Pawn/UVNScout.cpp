/*
 * Grades reach specs against a list of path sizes, copies a pawn class's measurements into the
 * scout, and tests players for sprinting. SetPrototype rewrites the first entry of PathSizes,
 * which is also the first one FindPathColor compares.
 */
#include "UVNScout.h"

#include "UVNPawn.h"
#include "UVNPlayerController.h"

uint8 AUVNScout::FindPathColor(const UReachSpec& Spec) const
{
    uint8 Color = 0;
    for (const FPathSizeInfo& Size : PathSizes)
    {
        // The walk ends at the first size that does not fit, so PathSizes must run from small to
        // large; a fitting entry behind a larger one is not reached.
        if (Size.Height > static_cast<float>(Spec.CollisionHeight) ||
            Size.Radius > static_cast<float>(Spec.CollisionRadius))
        {
            break;
        }
        Color = Size.PathColor;
    }
    return Color;
}

void AUVNScout::SetPrototype()
{
    const AUVNPawn* Prototype = PrototypePawnClass ? Cast<AUVNPawn>(PrototypePawnClass->GetDefaultObject()) : nullptr;
    if (!Prototype || PathSizes.empty())
    {
        return;
    }
    PathSizes[0].Radius = Prototype->CollisionComponent.Radius + 1.0f;
    PathSizes[0].Height = Prototype->CollisionComponent.Height;
    JumpZ = Prototype->JumpZ;
    GroundSpeed = Prototype->GroundSpeed;
    MaxStepHeight = Prototype->MaxStepHeight;
    MaxJumpHeight = Prototype->MaxJumpHeight;
    MaxDoubleJumpHeight = Prototype->MaxDoubleJumpHeightPawn;
}

USeqCond_IsUVNPawnSprint::USeqCond_IsUVNPawnSprint()
{
    InputLinks.push_back({u"In"});
    OutputLinks.push_back({u"True"});
    OutputLinks.push_back({u"False"});
    VariableLinks.push_back({u"Players", {}});
}

void USeqCond_IsUVNPawnSprint::Activated()
{
    std::vector<UObject*> Players;
    GetObjectVars(Players, u"Players");
    bool bSprinting = false;
    for (UObject* Player : Players)
    {
        if (const AUVNPlayerController* Controller = Cast<AUVNPlayerController>(Player))
        {
            const AUVNPawn* Pawn = Cast<AUVNPawn>(Controller->Pawn);
            bSprinting = Pawn && Pawn->bIsSprinting;
        }
        else if (const AUVNPawn* Pawn = Cast<AUVNPawn>(Player))
        {
            bSprinting = Pawn->bIsSprinting;
        }
        // Stops at the first sprinter, since the next player would overwrite the result. An empty
        // list fires "False".
        if (bSprinting)
        {
            break;
        }
    }
    ActivateOutputLink(bSprinting ? 0 : 1);
}
