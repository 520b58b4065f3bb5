// Posture and jump blends. UUVNAnimBlendByPosture: child 0 or 1 by the pawn's posture flag.
// UUVNAnimBlendByJump: a jump state machine over take-off, rising, falling, landing and on-the-ground children
// that predicts the landing with a trace and drives the jump-lean node above it. UUVNAnimJumpLeanOffset: the
// jump-lean node, following the aim node named by AimNodeName. UUVNAnimBlendByFall and UUVNAnimBlendByWeapon
// add nothing to their bases.
#pragma once

#include "Platform/Animation/UDKAnimNodes.h"

class APawn;

enum EJumpState : uint8
{
    JUMP_TakeOff = 0,
    JUMP_Rising = 1,
    JUMP_Falling = 2,
    JUMP_Landing = 3,
    JUMP_OnGround = 4,
    JUMP_Inactive = 5, // no child selected
};

class UUVNAnimBlendByPosture : public UUDKAnimBlendBase
{
    NATIVE_CLASS(UUVNAnimBlendByPosture, UUDKAnimBlendBase, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimBlendByPosture)

public:
    void TickAnim(float DeltaSeconds) override;
};

class UUVNAnimJumpLeanOffset;

class UUVNAnimBlendByJump : public UUDKAnimBlendBase
{
    NATIVE_CLASS(UUVNAnimBlendByJump, UUDKAnimBlendBase, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimBlendByJump)

public:
    float PreLandTime = 0.3f;
    float LeanOutTime = 0.5f;
    float LeanInTime = 0.0f;
    uint8 JumpState = JUMP_OnGround;
    float LastVelocityZ = 0.0f;
    UUVNAnimJumpLeanOffset* JumpLeanNode = nullptr;
    bool bCallScriptEventOnCeaseRelevant = false;

    void DeferredInitAnim() override;
    void TickAnim(float DeltaSeconds) override;
    void OnCeaseRelevant() override;
    void OnChildAnimEnd(UAnimNodeSequence* Child, float PlayedTime, float ExcessTime) override;
    void SetJumpState(uint8 NewState);

    SCRIPT_EVENT(OnCeaseRelevant, void())

private:
    void CheckLanding(const APawn& Pawn, float VelocityZ);
};

class UUVNAnimJumpLeanOffset : public UUDKAnimNodeJumpLeanOffset
{
    NATIVE_CLASS(UUVNAnimJumpLeanOffset, UUDKAnimNodeJumpLeanOffset, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimJumpLeanOffset)

public:
    FName AimNodeName;

    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
};

class UUVNAnimBlendByFall : public UUDKAnimBlendByFall
{
    NATIVE_CLASS(UUVNAnimBlendByFall, UUDKAnimBlendByFall, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimBlendByFall)
};

class UUVNAnimBlendByWeapon : public UUDKAnimBlendByWeapon
{
    NATIVE_CLASS(UUVNAnimBlendByWeapon, UUDKAnimBlendByWeapon, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimBlendByWeapon)
};
