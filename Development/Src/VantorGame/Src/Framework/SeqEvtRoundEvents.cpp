/*
 * Registers three Kismet events with the running game info through one shared helper, to which
 * each passes its own log text. The helper makes the game info the event's originator, puts the
 * event in the game info's list and then calls the event's own eventRegisterEvent.
 */
#include "SeqEvtRoundEvents.h"

#include "Platform/World/GameInfo.h"
#include "Platform/World/World.h"

#include <algorithm>

namespace
{
// The registration the three events share; they differ only in the log text.
bool RegisterWithGameInfo(USequenceEvent& Event, const char* LogFormat)
{
    UWorld* World = Event.GetWorld();
    AGameInfo* Game = World && World->WorldInfo ? World->WorldInfo->Game : nullptr;
    // Nothing is changed without a game info; the answer is then whatever bRegistered already
    // held.
    if (!Game)
    {
        return Event.bRegistered;
    }
    Event.KismetLog(LogFormat, Event.GetPathName(), Game->GetName());
    Event.Originator = Game;
    std::vector<UObject*>& Events = Game->GeneratedEvents;
    // Registering again must not list the event twice, though the log line and eventRegisterEvent
    // are repeated.
    if (std::find(Events.begin(), Events.end(), &Event) == Events.end())
    {
        Events.push_back(&Event);
    }
    Event.eventRegisterEvent();
    Event.bRegistered = true;
    return true;
}
} // namespace

bool USeqEvt_TeamRoundStart::RegisterEvent()
{
    return RegisterWithGameInfo(*this, "SeqEvt_TeamRoundStart event %s registering with GameInfo %s");
}

bool USeqEvt_TeamRoundEnd::RegisterEvent()
{
    return RegisterWithGameInfo(*this, "SeqEvt_TeamRoundEnd event %s registering with GameInfo %s");
}

bool USeqEvt_BaggerActivated::RegisterEvent()
{
    return RegisterWithGameInfo(*this, "SeqEvt_BaggerActivated event %s registering with GameInfo %s");
}
