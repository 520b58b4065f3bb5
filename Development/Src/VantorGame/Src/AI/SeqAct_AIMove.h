// USeqAct_AIMove: the Kismet action that moves an AI. Here only what the AI controller reads of it: whether
// the AI may evade while carrying it out.
#pragma once

#include "Platform/Kismet/Sequence.h"

class USeqAct_AIMove : public USequenceAction
{
    NATIVE_CLASS(USeqAct_AIMove, USequenceAction, VantorGame, 0x0, Engine)

public:
    uint8 EvadeValue = 1; // 0 forbids evading during the move
};
