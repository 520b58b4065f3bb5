// The skill notifies of the base package: what a skill sets off at a point of its animation (a camera animation,
// a particle effect, a pawn or weapon animation, a sound). Their class declarations only; the pawn gives them
// their behaviour.
#pragma once

#include "Platform/Core/Object/Object.h"

class UUVNSkillNotify : public UObject
{
    NATIVE_CLASS(UUVNSkillNotify, UObject, VantorBase, CLASS_Abstract, Engine)
};

class UUVNSkillNotify_CameraAnim : public UUVNSkillNotify
{
    NATIVE_CLASS(UUVNSkillNotify_CameraAnim, UUVNSkillNotify, VantorBase, 0x0, Engine)
};

class UUVNSkillNotify_ParticleEffect : public UUVNSkillNotify
{
    NATIVE_CLASS(UUVNSkillNotify_ParticleEffect, UUVNSkillNotify, VantorBase, 0x0, Engine)
};

class UUVNSkillNotify_PawnAnim : public UUVNSkillNotify
{
    NATIVE_CLASS(UUVNSkillNotify_PawnAnim, UUVNSkillNotify, VantorBase, 0x0, Engine)
};

class UUVNSkillNotify_WeapAnim : public UUVNSkillNotify_PawnAnim
{
    NATIVE_CLASS(UUVNSkillNotify_WeapAnim, UUVNSkillNotify_PawnAnim, VantorBase, 0x0, Engine)
};

class UUVNSkillNotify_Sound : public UUVNSkillNotify
{
    NATIVE_CLASS(UUVNSkillNotify_Sound, UUVNSkillNotify, VantorBase, 0x0, Engine)
};
