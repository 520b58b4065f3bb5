// Channels, the timer channel and the reaction conditions' native pre-checks.
#include "AIReactionManager.h"
#include "VantorAI.h"
#include "VantorSquad.h"

#include "Platform/Script/Natives.h"
#include "Platform/World/Pawn.h"

#include <algorithm>

NATIVES(UAIReactChannel, NATIVE(Subscribe), NATIVE(UnSubscribe), NATIVE(SuppressReactionByType),
        NATIVE(UnSuppressReactionByType), NATIVE(FindReactionByType), NATIVE(NudgeChannel))
NATIVES(UAIReactChan_Timer, NATIVE(Subscribe))
NATIVES(UAIReactCondition_Base, NATIVE(SubscribeToMyChannels), NATIVE(UnsubscribeAll))

float UAIReactChannel::Now() const
{
    // A channel's outer is its manager, whose outer is the AI.
    const UObject* Manager = GetOuter();
    const auto* AI = Manager ? Cast<AVantorAI>(Manager->GetOuter()) : nullptr;
    return AI && AI->World ? AI->World->TimeSeconds : 0.0f;
}

UAIReactChannel::FSubscriberWalk::FSubscriberWalk(UAIReactChannel& InChannel)
    : Channel(InChannel)
{
    ++Channel.ActiveWalks;
}

UAIReactChannel::FSubscriberWalk::~FSubscriberWalk()
{
    if (--Channel.ActiveWalks == 0 && Channel.bHasVacancies)
    {
        Channel.Subscribers.RemoveItem(nullptr);
        Channel.bHasVacancies = false;
    }
}

void UAIReactChannel::Subscribe(UAIReactCondition_Base* Condition)
{
    if (!Condition)
    {
        return;
    }
    if (const AVantorAI* AI = Condition->GetAI())
    {
        AI->AILog(AVantorAI::LogCategory(), "%s Successfuly subscribed to channel %s", LogName(Condition), ChannelName);
    }
    Subscribers.Add(Condition);
    Condition->SubscribedChannels.Add(ChannelName);
}

bool UAIReactChannel::UnSubscribe(UAIReactCondition_Base* Condition)
{
    if (!Condition || Subscribers.Find(Condition) == INDEX_NONE)
    {
        return false;
    }
    if (const AVantorAI* AI = Condition->GetAI())
    {
        AI->AILog(AVantorAI::LogCategory(), "%s Successfuly unsubscribed from channel %s", LogName(Condition),
                  ChannelName);
    }
    if (ActiveWalks > 0)
    {
        std::replace(Subscribers.begin(), Subscribers.end(), Condition, static_cast<UAIReactCondition_Base*>(nullptr));
        bHasVacancies = true;
    }
    else
    {
        Subscribers.RemoveItem(Condition);
    }
    Condition->SubscribedChannels.RemoveItem(ChannelName);
    return true;
}

UAIReactCondition_Base* UAIReactChannel::FindReactionByType(UClass* ConditionClass)
{
    for (UAIReactCondition_Base* Condition : Subscribers)
    {
        if (Condition && ConditionClass && Condition->GetClass() == ConditionClass)
        {
            return Condition;
        }
    }
    return nullptr;
}

UAIReactCondition_Base* UAIReactChannel::SuppressReactionByType(UClass* ConditionClass)
{
    UAIReactCondition_Base* Found = FindReactionByType(ConditionClass);
    if (Found)
    {
        Found->eventSuppress();
    }
    return Found;
}

UAIReactCondition_Base* UAIReactChannel::UnSuppressReactionByType(UClass* ConditionClass)
{
    UAIReactCondition_Base* Found = FindReactionByType(ConditionClass);
    if (Found)
    {
        Found->eventUnSuppress();
    }
    return Found;
}

void UAIReactChannel::NudgeCondition(UAIReactCondition_Base* Condition, AActor* Instigator)
{
    if (!Condition || Condition->bSuppressed || !Condition->CanActivate(Instigator, this))
    {
        return;
    }
    if (Condition->eventShouldActivate(Instigator, this))
    {
        Condition->eventActivate(Instigator, this);
    }
}

void UAIReactChannel::NudgeChannel(AActor* Instigator)
{
    if (bSuppressed)
    {
        return;
    }
    // A handler may unsubscribe, subscribe or wipe while the channel is nudged; see FSubscriberWalk.
    const FSubscriberWalk Walk(*this);
    for (int32 Idx = 0; Idx < Subscribers.Num(); ++Idx)
    {
        NudgeCondition(Subscribers[Idx], Instigator);
    }
}

void UAIReactChan_Timer::Subscribe(UAIReactCondition_Base* Condition)
{
    if (Condition)
    {
        Condition->LastTimerNudgeTime = Now();
    }
    UAIReactChannel::Subscribe(Condition);
}

void UAIReactChan_Timer::TickChannel(float /*DeltaSeconds*/)
{
    if (bSuppressed || Subscribers.IsEmpty())
    {
        return;
    }
    const float Time = Now();
    const FSubscriberWalk Walk(*this);
    for (int32 Idx = 0; Idx < Subscribers.Num(); ++Idx)
    {
        UAIReactCondition_Base* Condition = Subscribers[Idx];
        if (Condition && Condition->TimerInterval < Time - Condition->LastTimerNudgeTime)
        {
            NudgeCondition(Condition, nullptr);
            Condition->LastTimerNudgeTime = Time;
        }
    }
}

AVantorAI* UAIReactCondition_Base::GetAI() const
{
    return Cast<AVantorAI>(GetOuter());
}

bool UAIReactCondition_Base::CanActivate(AActor* /*Instigator*/, UAIReactChannel* /*Channel*/)
{
    AVantorAI* AI = GetAI();
    if (!AI || (!bIgnoreNotifyBlock && AI->IgnoreNotifies()))
    {
        return false;
    }
    const APawn* Pawn = AI->Pawn;
    if (!Pawn || Pawn->Health <= 0)
    {
        return false;
    }
    if (!bAllowOnMovingBase && Cast<AInterpActor>(Pawn->Base) && !Pawn->Base->Velocity.IsZero())
    {
        return false;
    }
    return bAllowOnPawnBase || !(Pawn->Base && Pawn->Base->GetAPawn());
}

void UAIReactCondition_Base::SubscribeToMyChannels()
{
    AVantorAI* AI = GetAI();
    for (int32 Idx = 0; Idx < ChannelNames.Num(); ++Idx)
    {
        if (AI && AI->ReactionManager)
        {
            AI->ReactionManager->Subscribe(this, ChannelNames[Idx]);
        }
    }
}

void UAIReactCondition_Base::UnsubscribeAll()
{
    const AVantorAI* AI = GetAI();
    for (int32 Idx = SubscribedChannels.Num() - 1; Idx >= 0; --Idx)
    {
        if (Idx >= SubscribedChannels.Num() || !AI || !AI->ReactionManager)
        {
            continue;
        }
        if (UAIReactChannel* Channel = AI->ReactionManager->GetChannelFor(SubscribedChannels[Idx]))
        {
            Channel->UnSubscribe(this);
        }
    }
}

bool UAIReactCond_Conduit_Base::IntervalPassed() const
{
    const AVantorAI* AI = GetAI();
    const float Time = AI && AI->World ? AI->World->TimeSeconds : 0.0f;
    return !(MinActivationInterval > 0.0f && LastActivationTime > 0.0f) ||
           Time - LastActivationTime >= MinActivationInterval;
}

bool UAIReactCond_Conduit_Base::CanActivate(AActor* Instigator, UAIReactChannel* Channel)
{
    return UAIReactCondition_Base::CanActivate(Instigator, Channel) && IntervalPassed();
}

bool UAIReactCond_NewEnemy::CanActivate(AActor* Instigator, UAIReactChannel* Channel)
{
    if (!UAIReactCond_Conduit_Base::CanActivate(Instigator, Channel))
    {
        return false;
    }
    AVantorAI* AI = GetAI();
    if (AI && AI->Enemy)
    {
        const float LastSeen =
            AI->Squad ? AI->Squad->GetEnemyLastSeenTime(Instigator ? Instigator->GetAPawn() : nullptr) : 0.0f;
        const float Time = AI->World ? AI->World->TimeSeconds : 0.0f;
        if (LastSeen != 0.0f && !(Time - LastSeen > MinTimeSinceSeen))
        {
            return false;
        }
    }
    return true;
}
