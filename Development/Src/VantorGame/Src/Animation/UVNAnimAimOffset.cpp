/*
 * Produces the aim offset in two stages: GetAim picks a value for the pawn and corrects it, and
 * PostAimProcessing smooths the value it is handed. InitAnim finds the pawn that both stages read;
 * without one, GetAim works from the stored aim. State carries over between calls: Aim holds the
 * uncorrected value, and the last input and output aims feed the flip blend. Those are stale when
 * the node has just become relevant, so no flip blend runs then.
 */
#include "UVNAnimAimOffset.h"

#include "UVNAnimOwners.h"
#include "UVNAnimTurnInPlace.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Development/Src/VantorGame/Src/Pawn/VantorSpecialAction.h"
#include "Platform/Animation/SkeletalMeshComponent.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float UnitsPerAim = 16384.0f; // rotation units per 1.0 of aim
// A horizontal aim that jumps by more than this across zero flips behind the character.
constexpr float FlipThreshold = 0.5f;

// Into [-2, 2] by one step of a full turn (4.0).
float WrapAim(float Value)
{
    // A sum of 2.5 becomes -1.5, the same direction measured the other way round. One step is
    // enough for values up to 6.0 either way.
    if (Value > 2.0f)
    {
        return Value - 4.0f;
    }
    if (Value < -2.0f)
    {
        return Value + 4.0f;
    }
    return Value;
}
} // namespace

void UUVNAnimAimOffset::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    UAnimNodeAimOffset::InitAnim(MeshComp, Parent);
    AActor* Owner = GetOwner();
    // An owner that is not a pawn is followed to its Instigator. If that is no AUVNPawn either,
    // PawnOwner ends up null.
    AActor* PawnActor = Owner && Owner->GetAPawn() ? Owner : (Owner ? Owner->Instigator : nullptr);
    AUVNPawn* NewOwner = Cast<AUVNPawn>(PawnActor);
    if (NewOwner != PawnOwner)
    {
        PawnOwner = NewOwner;
    }
}

bool UUVNAnimAimOffset::CanBlendOutFrom() const
{
    return Children.empty() || !Children[0].Anim || Children[0].Anim->CanBlendOutFrom();
}

bool UUVNAnimAimOffset::CanBlendTo() const
{
    return Children.empty() || !Children[0].Anim || Children[0].Anim->CanBlendTo();
}

FVector2D UUVNAnimAimOffset::GetAim()
{
    FVector2D Value = Aim;
    AUVNPawn* P = PawnOwner;
    if (P)
    {
        if (AimSource == 1)
        {
            if (AUVNPawn* Mount = StoodOnPawn(*P))
            {
                // From here on the pawn underfoot replaces the owner: its facing and its
                // turn-in-place node are used as well.
                P = Mount;
            }
        }
        if (AimSource == 2)
        {
            FVector2D Custom;
            if (P->eventGetCustomAimOffset(Custom))
            {
                Value = Custom;
            }
        }
        else if (P->FacingMode == FacingModeRotation && Cast<AUVNPlayerController>(P->Controller))
        {
            // Only X is replaced; Y keeps the stored aim. A yaw 8192 units past the facing gives
            // 0.5.
            Value.X = static_cast<float>(WrapRotation(P->Rotation.Yaw - P->FacingRotation.Yaw)) / UnitsPerAim;
        }
    }
    if (bExternalAim && !bJustBecameRelevant)
    {
        Value = Aim;
    }
    // Stored before the mesh and turn corrections. The next call starts from Aim, so storing the
    // corrected value would apply them again on each call.
    Aim = Value;
    if (SkelComponent)
    {
        Value.X -= static_cast<float>(WrapRotation(SkelComponent->Rotation.Yaw)) / UnitsPerAim;
        Value.Y -= static_cast<float>(WrapRotation(SkelComponent->Rotation.Pitch)) / UnitsPerAim;
    }
    const UUVNAnimTurnInPlace* Turn = P ? P->TurnInPlaceNode : nullptr;
    if (Turn && Turn->NodeTotalWeight > ZeroAnimWeight)
    {
        Value.X += static_cast<float>(Turn->YawOffset) * Turn->NodeTotalWeight / UnitsPerAim;
    }
    Value.X = WrapAim(Value.X);
    Value.Y = WrapAim(Value.Y);
    return Value;
}

void UUVNAnimAimOffset::PostAimProcessing(FVector2D& AimOffsetPct)
{
    const FVector2D Input = AimOffsetPct;
    const float DeltaSeconds = GetWorldDeltaTime();
    AUVNPawn* P = PawnOwner;
    UVantorSpecialAction* Action = P ? P->GetCurrentSpecialAction() : nullptr;
    if (Action && Action->eventDisableAimOffset())
    {
        bAimDisabled = true;
        DisableBlendTimeToGo = DisableBlendTime;
        if (DeltaSeconds < DisableBlendTimeToGo)
        {
            DisableBlendTimeToGo -= DeltaSeconds;
            const float Alpha = std::clamp(DeltaSeconds / DisableBlendTimeToGo, 0.0f, 1.0f);
            AimOffsetPct = LastOutputAim + (FVector2D() - LastOutputAim) * Alpha;
        }
        else
        {
            DisableBlendTimeToGo = 0.0f;
            AimOffsetPct = {};
        }
    }
    // From -0.9 to 0.8 the product is negative and the jump is 1.7, so a blend starts; from -0.1
    // to 0.2 the jump is only 0.3 and passes straight through.
    if (!bJustBecameRelevant && AimOffsetPct.X * LastInputAim.X < 0.0f &&
        std::fabs(AimOffsetPct.X - LastInputAim.X) > FlipThreshold)
    {
        FlipBlendTimeToGo = FlipBlendTime;
    }
    if (FlipBlendTimeToGo > 0.0f)
    {
        if (DeltaSeconds < FlipBlendTimeToGo && !bJustBecameRelevant && P)
        {
            FlipBlendTimeToGo -= DeltaSeconds;
            // The timer is reduced first, so the share grows: with 0.2 s to go and frames of 0.05
            // s it is 1/3, then 1/2, then 1.
            const float Alpha = std::clamp(DeltaSeconds / FlipBlendTimeToGo, 0.0f, 1.0f);
            AimOffsetPct.X = LastOutputAim.X + (AimOffsetPct.X - LastOutputAim.X) * Alpha;
        }
        else
        {
            FlipBlendTimeToGo = 0.0f;
        }
    }
    // Input is the aim before any blending, so the next flip test compares against the raw value.
    LastInputAim = Input;
    LastOutputAim = AimOffsetPct;
}
