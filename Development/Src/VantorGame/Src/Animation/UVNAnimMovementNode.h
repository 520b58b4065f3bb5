// Locomotion by speed. UUVNAnimMovementNode: child 0 idle, children 1..N-1 branches for rising speeds; picks the
// branch from the pawn's speed with per-branch thresholds, keeps the locomotion sync group in step when
// movement starts and can scale the branch's play rate to the speed. UUVNAnimNodeBlendBySpeedMimicry: the
// speed blend fed from a velocity script sets. UUVNAnimBlendList: a blend list with per-child slider blend
// times and per-child locks that refuse a switch while the node is visible.
#pragma once

#include "Platform/Animation/AnimNodeBlend.h"
#include "Platform/Animation/AnimTree.h"

class AUVNPawn;
class UAnimNodeSequence;

struct FMovementChild
{
    float Speed = 0.0f; // the speed the branch is authored for
    std::vector<UAnimNodeSequence*> SeqNodes;
};

class UUVNAnimMovementNode : public UAnimNodeBlendList
{
    NATIVE_CLASS(UUVNAnimMovementNode, UAnimNodeBlendList, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimMovementNode)

public:
    uint8 SpeedSource = 0;
    uint8 PawnSource = 0;
    bool bScalePlayRate = false;
    bool bSyncPreviewSpeed = false;
    AUVNPawn* PawnOwner = nullptr;
    AUVNPawn* BasePawn = nullptr;
    float PreviewSpeed = 0.0f;
    float BlendTimeFromIdle = 0.2f;
    float BlendTimeUp = 0.2f;
    float BlendTimeDown = 0.2f;
    float ThresholdAlpha = 0.5f;
    float StartGroupPosition = 0.0f;
    UAnimTree* AnimTree = nullptr;
    FName LocomotionGroup;
    float LastGroupPosition = 0.0f;
    float GroupPosition = 0.0f;
    std::vector<FMovementChild> SpeedChildren;

    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void OnInstance(const UAnimNode& Template, const FAnimNodeMap& Map) override;
    void TickAnim(float DeltaSeconds) override;
    int32 GetNumSliders() const override { return 1; }
    float GetSliderPosition(int32 SliderIndex, int32 ValueIndex) override;
    void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewSliderValue) override;
    FString GetSliderDrawValue(int32 SliderIndex) override;

    // The speed of SpeedSource for the pawn of PawnSource; PreviewSpeed without a pawn.
    float GetSpeed();
    // The branch for a speed.
    int32 TargetBranch(float Speed, const AUVNPawn* Pawn) const;

private:
    AUVNPawn* GetSourcePawn();
    void RebuildSeqNodes();
    float MaxPreviewSpeed() const;
};

class UUVNAnimNodeBlendBySpeedMimicry : public UAnimNodeBlendBySpeed
{
    NATIVE_CLASS(UUVNAnimNodeBlendBySpeedMimicry, UAnimNodeBlendBySpeed, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimNodeBlendBySpeedMimicry)

public:
    bool bMimicInEditor = false;
    FVector MimicVelocity;
    FVector MimicAcceleration;
    float EditorSpeed = 0.0f; // the engine node's speed for the editor

    float CalcSpeed() const override;
};

class UUVNAnimBlendList : public UAnimNodeBlendList
{
    NATIVE_CLASS(UUVNAnimBlendList, UAnimNodeBlendList, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimBlendList)

public:
    std::vector<float> ChildBlendTimes;
    std::vector<int32> ChildSwitchLocks;

    int32 GetNumSliders() const override { return 1; }
    void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewSliderValue) override;
    void SetActiveChild(int32 ChildIndex, float BlendTime) override;
};
