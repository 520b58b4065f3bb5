// Skeletal controls: adjustments made to the component-space pose after the tree has built it, each blended
// in by its strength (0..1). USkelControlSingleBone sets or adds a translation and a rotation on one bone;
// USkelControlLimb solves a two-bone limb (upper bone, lower bone, end bone) so that the end reaches an
// effector, bending toward a joint target.
#pragma once

#include "AnimNode.h"

// The space a control's location or rotation is given in.
enum EBoneControlSpace : uint8
{
    BCS_WorldSpace = 0,
    BCS_ActorSpace = 1,
    BCS_ComponentSpace = 2,
    BCS_ParentBoneSpace = 3,
    BCS_BoneSpace = 4,
    BCS_OtherBoneSpace = 5,
};

class USkelControlBase : public UAnimObject
{
    NATIVE_CLASS(USkelControlBase, UAnimObject, Engine, 0x0, Engine)
    ANIM_NODE_COPY(USkelControlBase)

public:
    FName ControlName;
    FName BoneName; // the bone whose list holds the control; set when the control joins a tree
    float ControlStrength = 1.0f;
    float StrengthTarget = 1.0f;
    float BlendInTime = 0.2f;
    float BlendOutTime = 0.2f;
    float BlendTimeToGo = 0.0f;
    bool bIgnoreWhenNotRendered = false;
    bool bInputsChanged = false; // set when script changed the control's inputs; the control's tick clears it
    USkeletalMeshComponent* SkelComponent = nullptr;

    virtual void InitControl(USkeletalMeshComponent* MeshComp) { SkelComponent = MeshComp; }
    // Once per frame before the pose is built; moves the strength toward its target.
    virtual void TickSkelControl(float DeltaSeconds, USkeletalMeshComponent* MeshComp);
    // The bones the control writes, in the order of its output; by default the control's own bone.
    virtual void GetAffectedBones(int32 BoneIndex, std::vector<int32>& OutBones);
    // New component-space atoms for the affected bones (same order), from the mesh's current pose.
    virtual void CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                            std::vector<FBoneAtom>& OutTransforms);
    // Blends the strength to 1 over BlendInTime or to 0 over BlendOutTime.
    void SetSkelControlActive(bool bInActive);
    void SetSkelControlStrength(float NewStrength, float InBlendTime);
};

class USkelControlSingleBone : public USkelControlBase
{
    NATIVE_CLASS(USkelControlSingleBone, USkelControlBase, Engine, 0x0, Engine)
    ANIM_NODE_COPY(USkelControlSingleBone)

public:
    bool bApplyTranslation = false;
    bool bAddTranslation = false;
    FVector BoneTranslation;
    uint8 BoneTranslationSpace = BCS_ComponentSpace;
    FName TranslationSpaceBoneName;
    bool bApplyRotation = false;
    bool bAddRotation = false;
    bool bAddRotationInWorldSpace = false; // an added rotation turns about world axes, not the bone's
    FRotator BoneRotation;
    uint8 BoneRotationSpace = BCS_ComponentSpace;
    FName RotationSpaceBoneName;

    void CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                    std::vector<FBoneAtom>& OutTransforms) override;
};

class USkelControlLimb : public USkelControlBase
{
    NATIVE_CLASS(USkelControlLimb, USkelControlBase, Engine, 0x0, Engine)
    ANIM_NODE_COPY(USkelControlLimb)

public:
    FVector EffectorLocation;
    uint8 EffectorLocationSpace = BCS_ComponentSpace;
    FName EffectorSpaceBoneName;
    FVector JointTargetLocation;
    uint8 JointTargetLocationSpace = BCS_ComponentSpace;
    FName JointTargetSpaceBoneName;
    bool bMaintainEffectorRelRot = false; // the end bone turns with the lower bone instead of keeping its rotation

    void GetAffectedBones(int32 BoneIndex, std::vector<int32>& OutBones) override;
    void CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                    std::vector<FBoneAtom>& OutTransforms) override;

protected:
    // The limb solve toward an effector given in component space.
    void SolveToEffector(int32 BoneIndex, USkeletalMeshComponent* MeshComp, const FVector& Effector,
                         std::vector<FBoneAtom>& OutTransforms);
};

// Two-bone solve, all points in one space. Keeps both bone lengths, puts the end as near the effector as the
// lengths allow and bends the joint toward the joint target. Degenerate input (a zero-length bone, an effector
// on the root, a target on the limb's line) keeps a valid bend and never divides by zero.
void SolveTwoBoneIK(const FVector& Root, const FVector& Joint, const FVector& End, const FVector& JointTarget,
                    const FVector& Effector, FVector& OutJoint, FVector& OutEnd);
