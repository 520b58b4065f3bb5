/*
 * Picks the pawn's view point: just off a mesh bone when that bone exists and no AI drives the
 * pawn, otherwise the pawn's location raised by BaseEyeHeight.
 */
#include "UVNPawnBase.h"

#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Script/Natives.h"
#include "Platform/World/Controller.h"

NATIVES(AUVNPawnBase, NATIVE(GetPawnViewLocation))

FVector AUVNPawnBase::GetPawnViewLocation()
{
    const bool bAIControlled = Cast<AAIController>(Controller) != nullptr;
    if (Mesh && ViewBoneName != NAME_None && !bAIControlled && Mesh->MatchRefBone(ViewBoneName) != INDEX_NONE)
    {
        return Mesh->GetBoneLocation(ViewBoneName) + Mesh->GetBoneAxis(ViewBoneName, 1).SafeNormal();
    }
    return Location + FVector(0.0f, 0.0f, BaseEyeHeight);
}
