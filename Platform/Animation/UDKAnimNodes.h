// The UDK module's animation nodes that the game's nodes build on: a blend list with per-child blend times,
// the fall and weapon blends, and the jump-lean node, an aim offset that leans the body by the aim of the
// aim node it follows.
#pragma once

#include "AnimNodeAimOffset.h"
#include "AnimNodeBlend.h"

#include "Platform/Script/Events.h"

class UUDKAnimBlendBase : public UAnimNodeBlendList
{
    NATIVE_CLASS(UUDKAnimBlendBase, UAnimNodeBlendList, UDKBase, 0x0, Engine)
    ANIM_NODE_COPY(UUDKAnimBlendBase)

public:
    float BlendTime = 0.25f;
    std::vector<float> ChildBlendTimes;
    bool bTickAnimInScript = false;

    // The blend time into a child: its own when set (above 0), else the default. bGetDefault gives the default.
    float GetBlendTime(int32 ChildIndex, bool bGetDefault = false) const;
    // Seconds that a child's sequence plays for at its rate; 0 when the child is not a sequence.
    float GetAnimDuration(int32 ChildIndex) const;
    void TickAnim(float DeltaSeconds) override;

    SCRIPT_EVENT(TickAnim, void(float DeltaSeconds))
};

// Children: on the ground, rising, falling (a missing one keeps the ground pose).
class UUDKAnimBlendByFall : public UUDKAnimBlendBase
{
    NATIVE_CLASS(UUDKAnimBlendByFall, UUDKAnimBlendBase, UDKBase, 0x0, Engine)
    ANIM_NODE_COPY(UUDKAnimBlendByFall)

public:
    void TickAnim(float DeltaSeconds) override;
};

// Child 1 plays a weapon animation over child 0 while firing.
class UUDKAnimBlendByWeapon : public UAnimNodeBlend
{
    NATIVE_CLASS(UUDKAnimBlendByWeapon, UAnimNodeBlend, UDKBase, 0x0, Engine)
    ANIM_NODE_COPY(UUDKAnimBlendByWeapon)

public:
    float BlendTime = 0.15f;
};

class UUDKAnimNodeJumpLeanOffset : public UAnimNodeAimOffset
{
    NATIVE_CLASS(UUDKAnimNodeJumpLeanOffset, UAnimNodeAimOffset, UDKBase, 0x0, Engine)
    ANIM_NODE_COPY(UUDKAnimNodeJumpLeanOffset)

public:
    float JumpLeanStrength = 1.0f;
    float LeanWeight = 0.0f;
    float LeanWeightTarget = 0.0f;
    float BlendTimeToGo = 0.0f;
    bool bDoubleJumping = false; // selects the double-jump poses
    FName BaseProfileName;       // the profile of a single jump; its double-jump profile adds "_DBLJUMP"
    UAnimNodeAimOffset* CachedAimNode = nullptr;

    // Enters or leaves the double-jump state, switching to the matching profile when the node has it.
    void SetDoubleJumping(bool bNewDoubleJumping);

    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void TickAnim(float DeltaSeconds) override;
    FVector2D GetAim() override;
    // Blends the lean weight toward a target over a time (0 or less snaps).
    void SetLeanWeight(float WeightTarget, float BlendTime);
};
