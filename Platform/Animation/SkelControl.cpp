/*
 * Computes new component-space transforms for the bones a control drives, and blends the control's
 * strength over time. A control lists its bones in GetAffectedBones and returns their transforms
 * from CalculateNewBoneTransforms in the same order, reading SpaceBases without writing to it. The
 * single-bone control moves or turns one bone in a chosen space; the limb control bends a chain of
 * three bones toward an effector point through SolveTwoBoneIK.
 */
#include "SkelControl.h"

#include "SkeletalMeshComponent.h"

#include <algorithm>
#include <cmath>

void USkelControlBase::TickSkelControl(float DeltaSeconds, USkeletalMeshComponent* /*MeshComp*/)
{
    if (ControlStrength == StrengthTarget)
    {
        return;
    }
    ControlStrength = BlendToward(ControlStrength, StrengthTarget, AdvanceBlend(BlendTimeToGo, DeltaSeconds));
}

void USkelControlBase::GetAffectedBones(int32 BoneIndex, std::vector<int32>& OutBones)
{
    OutBones.push_back(BoneIndex);
}

void USkelControlBase::CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                                  std::vector<FBoneAtom>& OutTransforms)
{
    OutTransforms.push_back(MeshComp->SpaceBases[static_cast<std::size_t>(BoneIndex)]);
}

void USkelControlBase::SetSkelControlActive(bool bInActive)
{
    SetSkelControlStrength(bInActive ? 1.0f : 0.0f, bInActive ? BlendInTime : BlendOutTime);
}

void USkelControlBase::SetSkelControlStrength(float NewStrength, float InBlendTime)
{
    NewStrength = std::isfinite(NewStrength) ? std::clamp(NewStrength, 0.0f, 1.0f) : 0.0f;
    // Asking again for the current target does not restart a running blend; the new blend time is
    // ignored as well.
    if (StrengthTarget == NewStrength)
    {
        return;
    }
    StrengthTarget = NewStrength;
    // The time shrinks with the distance left, so the speed stays the same: going from 0.25 to 1
    // with a blend time of 0.4 takes 0.3 seconds.
    BlendTimeToGo =
        std::isfinite(InBlendTime) ? std::max(InBlendTime, 0.0f) * std::fabs(StrengthTarget - ControlStrength) : 0.0f;
    if (BlendTimeToGo <= 0.0f)
    {
        ControlStrength = StrengthTarget;
    }
}

void USkelControlSingleBone::CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                                        std::vector<FBoneAtom>& OutTransforms)
{
    FBoneAtom Atom = MeshComp->SpaceBases[static_cast<std::size_t>(BoneIndex)];
    if (bApplyTranslation)
    {
        if (bAddTranslation)
        {
            // An added translation is an offset and is converted as a vector; the replacing one
            // below is a position and is converted as a point.
            Atom.Translation +=
                MeshComp->VectorToComponent(BoneTranslation, BoneTranslationSpace, BoneIndex, TranslationSpaceBoneName);
        }
        else
        {
            Atom.Translation =
                MeshComp->PointToComponent(BoneTranslation, BoneTranslationSpace, BoneIndex, TranslationSpaceBoneName);
        }
    }
    if (bApplyRotation)
    {
        const FQuat SpaceRotation =
            MeshComp->SpaceRotationInComponent(BoneRotationSpace, BoneIndex, RotationSpaceBoneName);
        const FQuat Rotation = BoneRotation.Quaternion();
        if (bAddRotation)
        {
            // An added rotation given in a space turns the bone about that space's axes.
            const FQuat InComponent = (SpaceRotation * Rotation * SpaceRotation.Inverse()).Normalized();
            // Multiplying on the left turns the bone about the axes of the chosen space,
            // multiplying on the right about the bone's own axes. In the second case
            // BoneRotationSpace has no effect.
            Atom.Rotation = bAddRotationInWorldSpace ? (InComponent * Atom.Rotation).Normalized()
                                                     : (Atom.Rotation * Rotation).Normalized();
        }
        else
        {
            Atom.Rotation = (SpaceRotation * Rotation).Normalized();
        }
    }
    OutTransforms.push_back(Atom);
}

// Places the joint by the law of cosines, so both bones keep their lengths. With lengths 3 and 4
// and a reach of 5, the cosine at the root is 0.6: the joint lies 1.8 along the line to the
// effector and 2.4 to the side, which leaves exactly 4 to the end.
void SolveTwoBoneIK(const FVector& Root, const FVector& Joint, const FVector& End, const FVector& JointTarget,
                    const FVector& Effector, FVector& OutJoint, FVector& OutEnd)
{
    const float UpperLength = (Joint - Root).Size();
    const float LowerLength = (End - Joint).Size();
    OutJoint = Joint;
    OutEnd = End;
    // The outputs already hold the current positions, so a limb that cannot be solved stays as it
    // is. The length test also protects the divisions below.
    if (UpperLength < 1.e-4f || LowerLength < 1.e-4f || !Effector.IsFinite() || !JointTarget.IsFinite())
    {
        return;
    }
    FVector Direction = (Effector - Root).SafeNormal();
    // An effector right at the root gives no direction, so the limb keeps pointing the way its end
    // does now, or else along the upper bone.
    if (Direction.IsZero())
    {
        Direction = (End - Root).SafeNormal();
        if (Direction.IsZero())
        {
            Direction = (Joint - Root) * (1.0f / UpperLength);
        }
    }
    const float MinReach = std::fabs(UpperLength - LowerLength) + 1.e-3f;
    const float MaxReach = UpperLength + LowerLength;
    // Lengths 10 and 6 allow a reach of 4.001 to 16, so an effector 20 away leaves the limb
    // straight and short of it. The small margin keeps the reach above zero for equal lengths, and
    // the inner min keeps the clamp bounds in order for very tiny bones.
    const float Reach = std::clamp((Effector - Root).Size(), std::min(MinReach, MaxReach), MaxReach);

    // The bend direction: the joint target's offset from the root-to-effector line, else the current joint's,
    // else any perpendicular.
    auto Perpendicular = [&Direction](const FVector& Offset)
    { return (Offset - Direction * (Offset | Direction)).SafeNormal(1.e-6f); };
    FVector Bend = Perpendicular(JointTarget - Root);
    if (Bend.IsZero())
    {
        Bend = Perpendicular(Joint - Root);
    }
    if (Bend.IsZero())
    {
        // The axis is chosen so that it is not nearly parallel to Direction, which would leave no
        // usable perpendicular.
        Bend = Perpendicular(std::fabs(Direction.Z) < 0.9f ? FVector(0, 0, 1) : FVector(1, 0, 0));
    }
    const float CosRoot = std::clamp((UpperLength * UpperLength + Reach * Reach - LowerLength * LowerLength) /
                                         (2.0f * UpperLength * Reach),
                                     -1.0f, 1.0f);
    const float SinRoot = std::sqrt(std::max(1.0f - CosRoot * CosRoot, 0.0f));
    OutJoint = Root + Direction * (UpperLength * CosRoot) + Bend * (UpperLength * SinRoot);
    OutEnd = Root + Direction * Reach;
}

// BoneIndex is the end of the limb. SolveToEffector relies on the order upper, lower, end, and
// takes an empty list to mean that there is no limb to solve.
void USkelControlLimb::GetAffectedBones(int32 BoneIndex, std::vector<int32>& OutBones)
{
    const USkeletalMesh* Mesh = SkelComponent ? SkelComponent->SkeletalMesh : nullptr;
    if (!Mesh || BoneIndex < 0 || BoneIndex >= Mesh->NumBones())
    {
        return;
    }
    const int32 Lower = Mesh->RefSkeleton[static_cast<std::size_t>(BoneIndex)].ParentIndex;
    const int32 Upper =
        Lower == INDEX_NONE ? INDEX_NONE : Mesh->RefSkeleton[static_cast<std::size_t>(Lower)].ParentIndex;
    if (Upper == INDEX_NONE)
    {
        return; // a limb needs two bones above its end
    }
    OutBones.push_back(Upper);
    OutBones.push_back(Lower);
    OutBones.push_back(BoneIndex);
}

void USkelControlLimb::CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                                  std::vector<FBoneAtom>& OutTransforms)
{
    SolveToEffector(
        BoneIndex, MeshComp,
        MeshComp->PointToComponent(EffectorLocation, EffectorLocationSpace, BoneIndex, EffectorSpaceBoneName),
        OutTransforms);
}

void USkelControlLimb::SolveToEffector(int32 BoneIndex, USkeletalMeshComponent* MeshComp, const FVector& Effector,
                                       std::vector<FBoneAtom>& OutTransforms)
{
    // This overwrites the component's ScratchBones, so a caller cannot keep a list there across
    // the call.
    std::vector<int32>& Bones = MeshComp->ScratchBones;
    Bones.clear();
    GetAffectedBones(BoneIndex, Bones);
    if (Bones.size() != 3)
    {
        return;
    }
    const FBoneAtom& UpperAtom = MeshComp->SpaceBases[static_cast<std::size_t>(Bones[0])];
    const FBoneAtom& LowerAtom = MeshComp->SpaceBases[static_cast<std::size_t>(Bones[1])];
    const FBoneAtom& EndAtom = MeshComp->SpaceBases[static_cast<std::size_t>(Bones[2])];
    const FVector Target =
        MeshComp->PointToComponent(JointTargetLocation, JointTargetLocationSpace, BoneIndex, JointTargetSpaceBoneName);
    FVector NewJoint;
    FVector NewEnd;
    SolveTwoBoneIK(UpperAtom.Translation, LowerAtom.Translation, EndAtom.Translation, Target, Effector, NewJoint,
                   NewEnd);

    // Component space: the upper bone turns its old joint direction onto the new one, the lower bone its
    // (turned) end direction onto the new one.
    const FQuat UpperTurn =
        FQuat::FindBetween(LowerAtom.Translation - UpperAtom.Translation, NewJoint - UpperAtom.Translation);
    FBoneAtom NewUpper = UpperAtom;
    NewUpper.Rotation = (UpperTurn * UpperAtom.Rotation).Normalized();
    // Turning the upper bone carries the lower one along, so the remaining turn is measured from
    // the carried direction. LowerTurn then combines both and applies to the lower bone's old
    // rotation.
    const FVector TurnedLower = UpperTurn.RotateVector(EndAtom.Translation - LowerAtom.Translation);
    const FQuat LowerTurn = (FQuat::FindBetween(TurnedLower, NewEnd - NewJoint) * UpperTurn).Normalized();
    FBoneAtom NewLower = LowerAtom;
    NewLower.Translation = NewJoint;
    NewLower.Rotation = (LowerTurn * LowerAtom.Rotation).Normalized();
    FBoneAtom NewEndAtom = EndAtom;
    NewEndAtom.Translation = NewEnd;
    // With the flag set, the end bone turns along with the lower bone and keeps its angle to it;
    // otherwise it keeps its rotation in component space.
    if (bMaintainEffectorRelRot)
    {
        NewEndAtom.Rotation = (LowerTurn * EndAtom.Rotation).Normalized();
    }
    OutTransforms.push_back(NewUpper);
    OutTransforms.push_back(NewLower);
    OutTransforms.push_back(NewEndAtom);
}
