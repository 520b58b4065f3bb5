// UUVNAnimAimOffset: bends the upper body toward the aim. It chooses where the aim comes from (the stored aim,
// the pawn the owner stands on, script, or the facing rotation), corrects it for the mesh's own rotation and
// the turn-in-place lag, lets the current special action switch it off smoothly, and smooths the horizontal
// aim when it flips sign behind the character. Aim values are 1.0 per quarter turn.
#pragma once

#include "Platform/Animation/AnimNodeAimOffset.h"

class AUVNPawn;

class UUVNAnimAimOffset : public UAnimNodeAimOffset
{
    NATIVE_CLASS(UUVNAnimAimOffset, UAnimNodeAimOffset, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimAimOffset)

public:
    AUVNPawn* PawnOwner = nullptr;
    bool bExternalAim = false;
    bool bAimDisabled = false;
    FVector2D LastInputAim;
    FVector2D LastOutputAim;
    float FlipBlendTimeToGo = 0.0f;
    float FlipBlendTime = 0.2f;
    float DisableBlendTime = 0.2f;
    float DisableBlendTimeToGo = 0.0f;
    uint8 AimSource = 0;

    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    bool CanBlendOutFrom() const override;
    bool CanBlendTo() const override;
    FVector2D GetAim() override;
    void PostAimProcessing(FVector2D& AimOffsetPct) override;
};
