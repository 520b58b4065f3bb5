// The Kismet events of a team round's start and end and of a bagger's activation. Each registers itself with
// the running game info, which fires it; on a client, where there is none, it stays unregistered.
#pragma once

#include "Platform/Kismet/Sequence.h"

class USeqEvt_TeamRoundStart : public USequenceEvent
{
    NATIVE_CLASS(USeqEvt_TeamRoundStart, USequenceEvent, VantorGame, 0x0, Engine)

public:
    bool RegisterEvent() override;
};

class USeqEvt_TeamRoundEnd : public USequenceEvent
{
    NATIVE_CLASS(USeqEvt_TeamRoundEnd, USequenceEvent, VantorGame, 0x0, Engine)

public:
    bool RegisterEvent() override;
};

class USeqEvt_BaggerActivated : public USequenceEvent
{
    NATIVE_CLASS(USeqEvt_BaggerActivated, USequenceEvent, VantorGame, 0x0, Engine)

public:
    bool RegisterEvent() override;
};
