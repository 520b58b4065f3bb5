// Turn in place: the body lags behind the actor's yaw and a turn animation catches it up.
// UUVNAnimTurnInPlace (child 0 the normal pose, child 1 the turn branch) measures the turn, keeps the lag as
// YawOffset (rotation units), chooses and plays transitions and consumes the yaw the turn animations carry as
// root motion. UUVNAnimTurnInPlace_Player plays the chosen transition's animation inside the turn branch.
// UUVNAnimTurnInPlace_Rotator, above the turn node, turns the root bone back by the offset so the body keeps
// its old facing while the offset lasts.
#pragma once

#include "Platform/Animation/AnimNodeBlend.h"
#include "Platform/Animation/AnimNodeSequence.h"

class AUVNPawn;

struct FTurnTransition
{
    float Angle = 0.0f; // signed, rotation units
    FName TransitionName;
};

struct FTurnTransitionAnim
{
    FName TransitionName;
    FName AnimName;
};

class UUVNAnimTurnInPlace_Player;

class UUVNAnimTurnInPlace : public UAnimNodeBlend
{
    NATIVE_CLASS(UUVNAnimTurnInPlace, UAnimNodeBlend, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimTurnInPlace)

public:
    bool bHasLastYaw = false;
    bool bNoBlendOutWhileTurning = false;
    bool bPlayingTransition = false;
    int32 LastYaw = 0;
    float YawRate = 0.0f;
    int32 YawOffset = 0;
    AUVNPawn* PawnOwner = nullptr;
    AUVNPawn* BasePawn = nullptr;
    AActor* LastBase = nullptr;
    uint8 YawSource = 0;
    std::vector<FTurnTransition> Transitions;
    float TransitionBlendTime = 0.2f;
    int32 CurrentTransition = 0;
    float AngleTolerance = 0.0f;
    std::vector<UUVNAnimTurnInPlace_Player*> TransitionPlayers;
    std::vector<UAnimNodeBlendList*> BlendLists;
    std::vector<FName> BlendListNames;
    float BlendListBlendTime = 0.2f;

    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void OnInstance(const UAnimNode& Template, const FAnimNodeMap& Map) override;
    void TickAnim(float DeltaSeconds) override;
    bool CanBlendOutFrom() const override;
    void GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth) override;
    void OnBecomeRelevant() override;
    void OnCeaseRelevant() override;
    int32 GetNumSliders() const override { return 1; }
    float GetSliderPosition(int32 SliderIndex, int32 ValueIndex) override;
    void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewSliderValue) override;
    FString GetSliderDrawValue(int32 SliderIndex) override;
    virtual void ResetRotation();

    // The pawn whose yaw is measured (the owner, or the pawn it stands on with YawSource 1).
    AUVNPawn* GetYawPawn();
    // The first player of the turn branch that has an animation and is relevant.
    UUVNAnimTurnInPlace_Player* GetActivePlayer() const;

private:
    void CollectTree();
    void SwitchBlendLists(int32 ChildIndex, float BlendTime);
    void ChooseTransition(bool bEarly);
};

class UUVNAnimTurnInPlace_Player : public UAnimNodeSequenceBlendBase
{
    NATIVE_CLASS(UUVNAnimTurnInPlace_Player, UAnimNodeSequenceBlendBase, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimTurnInPlace_Player)

public:
    std::vector<FTurnTransitionAnim> TransitionAnims;
    float RetargetBlendTime = 0.1f;
    int32 ActiveChannel = 0;
    float BlendTimeToGo = 0.0f;

    void TickAnim(float DeltaSeconds) override;
    void PlayTransition(FName TransitionName, float BlendTime);
    void SetActiveChild(int32 ChildIndex, float BlendTime);
};

class UUVNAnimTurnInPlace_Rotator : public UAnimNodeBlendBase
{
    NATIVE_CLASS(UUVNAnimTurnInPlace_Rotator, UAnimNodeBlendBase, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimTurnInPlace_Rotator)

public:
    AUVNPawn* PawnOwner = nullptr;
    UUVNAnimTurnInPlace* TurnNode = nullptr;

    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void OnInstance(const UAnimNode& Template, const FAnimNodeMap& Map) override;
    void GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth) override;
};
