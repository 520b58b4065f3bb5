/*
 * Logs the particle notifies that are skipped outside play; a missing template or owner, or a
 * hidden owner or mesh, ends the call silently.
 */
#include "SkillNotify.h"

#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Core/Log.h"
#include "Platform/World/World.h"

void UUVNSkillNotify_ParticleEffect::Notify(USkeletalMeshComponent* MeshComp)
{
    const AActor* Owner = MeshComp ? MeshComp->Owner : nullptr;
    if (!PSTemplate || !Owner || Owner->bHidden || MeshComp->bHidden)
    {
        return;
    }
    // An owner without a world counts as not in play.
    if (!Owner->World || !Owner->World->bBegunPlay)
    {
        VLog(NAME_Log, "Editor: skipping UVNSkillNotify_ParticleEffect %s", GetName());
    }
}
