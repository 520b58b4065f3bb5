// The skill notifies of the base package: what a skill sets off at a point of its animation (a camera animation,
// a particle effect, a pawn or weapon animation, a sound). Script drives them; natively each has its editor
// label and colour, and the particle notify reports the editor previews it skips.
#pragma once

#include "Platform/Core/Containers/String.h"
#include "Platform/Core/Object/Object.h"

class USkeletalMeshComponent;

class UUVNSkillNotify : public UObject
{
    NATIVE_CLASS(UUVNSkillNotify, UObject, VantorBase, CLASS_Abstract, Engine)

public:
    uint32 LabelColor = 0xFFFFFFFFu;
    FString LabelText;

    virtual void Notify(USkeletalMeshComponent* /*MeshComp*/) {}
    virtual void NotifyEnd(USkeletalMeshComponent* /*MeshComp*/) {}
    virtual FString GetEditorLabel() const { return LabelText; }
    virtual uint32 GetEditorLabelColor() const { return LabelColor; }
};

class UUVNSkillNotify_CameraAnim : public UUVNSkillNotify
{
    NATIVE_CLASS(UUVNSkillNotify_CameraAnim, UUVNSkillNotify, VantorBase, 0x0, Engine)

public:
    FString GetEditorLabel() const override { return u"CameraAnim"; }
};

class UUVNSkillNotify_ParticleEffect : public UUVNSkillNotify
{
    NATIVE_CLASS(UUVNSkillNotify_ParticleEffect, UUVNSkillNotify, VantorBase, 0x0, Engine)

public:
    UObject* PSTemplate = nullptr; // the particle system template

    FString GetEditorLabel() const override { return u"Particle"; }
    // In a world that has not begun play (an editor preview) logs that it skips; nothing natively in play.
    void Notify(USkeletalMeshComponent* MeshComp) override;
};

class UUVNSkillNotify_PawnAnim : public UUVNSkillNotify
{
    NATIVE_CLASS(UUVNSkillNotify_PawnAnim, UUVNSkillNotify, VantorBase, 0x0, Engine)

public:
    FString GetEditorLabel() const override { return u"PawnAnim"; }
};

class UUVNSkillNotify_WeapAnim : public UUVNSkillNotify_PawnAnim
{
    NATIVE_CLASS(UUVNSkillNotify_WeapAnim, UUVNSkillNotify_PawnAnim, VantorBase, 0x0, Engine)

public:
    FString GetEditorLabel() const override { return u"WeapAnim"; }
};

class UUVNSkillNotify_Sound : public UUVNSkillNotify
{
    NATIVE_CLASS(UUVNSkillNotify_Sound, UUVNSkillNotify, VantorBase, 0x0, Engine)

public:
    FString GetEditorLabel() const override { return u"Sound"; }
};
