// AUVNScout: the path-building scout, sized and given movement abilities from the game pawn class paths are
// built for; USeqCond_IsUVNPawnSprint: the Kismet condition that fires its first output when one of its
// "Players" is (or controls) a sprinting game pawn.
#pragma once

#include "Platform/Kismet/Sequence.h"
#include "Platform/World/GameFramework.h"

class AUVNScout : public AUDKScout
{
    NATIVE_CLASS(AUVNScout, AUDKScout, VantorGame, CLASS_Config | CLASS_Transient, Game)

public:
    // The colour of the last path size that fits the reach, 0 when none does.
    uint8 FindPathColor(const UReachSpec& Spec) const override;
    void SetPrototype() override;
};

class USeqCond_IsUVNPawnSprint : public USequenceCondition
{
    NATIVE_CLASS(USeqCond_IsUVNPawnSprint, USequenceCondition, VantorGame, 0x0, Engine)

public:
    USeqCond_IsUVNPawnSprint();
    void Activated() override;
};
