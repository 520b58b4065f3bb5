// The reaction channels: a small publish-and-subscribe system per AI. A channel is a named list of reaction
// conditions; nudging it offers an event to each condition that is not suppressed and passes its native
// pre-check, which then asks script (ShouldActivate) and activates (Activate). Channels are made on first
// subscription from a name-to-class table. Script handlers may subscribe, unsubscribe, suppress or wipe while
// a nudge is under way: every walk goes by index and re-checks its list.
#pragma once

#include "Platform/Core/Containers/Array.h"
#include "Platform/Script/Events.h"
#include "Platform/World/Actor.h"

#include <map>
#include <vector>

class AVantorAI;
class UAIReactChannel;
class UAIReactCondition_Base;

struct FAIReactChannelInfo
{
    FName ChannelName;
    UClass* ChannelClass = nullptr;
};

class UAIReactionManager : public UObject
{
    NATIVE_CLASS(UAIReactionManager, UObject, VantorGame, 0x0, Engine, AVantorAI)

public:
    TArray<FAIReactChannelInfo> ChannelClasses;
    // Live channels by name. Ordered by the name's index, a stable order for the "all channels" operations.
    std::map<int32, UAIReactChannel*> Channels;
    UClass* DefaultChannelClass = nullptr;
    TArray<UAIReactChannel*> TickedChannels;
    bool bNudgesBlocked = false;
    TArray<UAIReactChannel*> PerceptionChannelCache;

    UAIReactionManager();
    AVantorAI* GetAI() const;

    // The virtual operations, in slot order.
    virtual void NudgePerceptionChannel(AActor* Instigator, uint8 PerceptionType);
    virtual void NudgeChannel(AActor* Instigator, FName ChannelName);
    virtual void Initialize();
    virtual void Wipe();

    void Subscribe(UAIReactCondition_Base* Condition, FName ChannelName);
    bool UnSubscribe(UAIReactCondition_Base* Condition, FName ChannelName);
    UAIReactChannel* GetChannelFor(FName ChannelName) const;
    void SuppressChannel(FName ChannelName);
    void UnSuppressChannel(FName ChannelName);
    void SuppressAllChannels();
    void UnSuppressAllChannels();
    void SuppressReaction(UAIReactCondition_Base* Condition);
    void UnSuppressReaction(UAIReactCondition_Base* Condition);
    void SuppressReactionsByType(UClass* ConditionClass, bool bUnused);
    void UnSuppressReactionsByType(UClass* ConditionClass, bool bUnused);
    UAIReactCondition_Base* FindReactionByType(UClass* ConditionClass, bool bSearchAll);
    // The AI's tick of the channels that need one.
    void TickChannels(float DeltaSeconds);
    // The channels, for the engine's reference collection.
    void AddReferencedObjects(std::vector<UObject*>& Out) const;

    // The channel name of a perception type.
    static FName PerceptionChannelName(uint8 PerceptionType);

private:
    UAIReactChannel* RegisterChannel(FName ChannelName);
    // A snapshot of the live channels, so a walk survives handlers that change the map.
    std::vector<UAIReactChannel*> ChannelSnapshot() const;
    void RaiseOnSubscribersOfType(UClass* ConditionClass, bool bSuppress);
};

class UAIReactChannel : public UObject
{
    NATIVE_CLASS(UAIReactChannel, UObject, VantorGame, 0x0, Engine)

public:
    FName ChannelName;
    bool bNeedsTick = false;
    bool bSuppressed = false;
    TArray<UAIReactCondition_Base*> Subscribers;

    virtual void Subscribe(UAIReactCondition_Base* Condition);
    virtual bool UnSubscribe(UAIReactCondition_Base* Condition);
    virtual UAIReactCondition_Base* SuppressReactionByType(UClass* ConditionClass);
    virtual UAIReactCondition_Base* UnSuppressReactionByType(UClass* ConditionClass);
    virtual void NudgeChannel(AActor* Instigator);
    virtual void TickChannel(float /*DeltaSeconds*/) {}
    UAIReactCondition_Base* FindReactionByType(UClass* ConditionClass);
    // Offers the event to one condition: its suppression, its native pre-check, then script.
    void NudgeCondition(UAIReactCondition_Base* Condition, AActor* Instigator);

    SCRIPT_EVENT(Suppress, void())
    SCRIPT_EVENT(UnSuppress, void())

protected:
    // Marks a walk over Subscribers (walks nest when a handler nudges the channel again). While one runs, an
    // unsubscription leaves an empty entry, which the walk skips, so that it neither skips the subscriber that
    // would move up nor offers one twice; the last walk to end removes the empty entries.
    class FSubscriberWalk
    {
    public:
        explicit FSubscriberWalk(UAIReactChannel& InChannel);
        ~FSubscriberWalk();
        FSubscriberWalk(const FSubscriberWalk&) = delete;
        FSubscriberWalk& operator=(const FSubscriberWalk&) = delete;

    private:
        UAIReactChannel& Channel;
    };
    int32 ActiveWalks = 0;
    bool bHasVacancies = false;

    float Now() const;
};

// A channel that nudges each subscriber every TimerInterval seconds.
class UAIReactChan_Timer : public UAIReactChannel
{
    NATIVE_CLASS(UAIReactChan_Timer, UAIReactChannel, VantorGame, 0x0, Engine)

public:
    UAIReactChan_Timer() { bNeedsTick = true; }
    void Subscribe(UAIReactCondition_Base* Condition) override;
    void TickChannel(float DeltaSeconds) override;
};

class UAIReactCondition_Base : public UObject
{
    NATIVE_CLASS(UAIReactCondition_Base, UObject, VantorGame, CLASS_Abstract, Engine, AVantorAI)

public:
    TArray<FName> ChannelNames;
    TArray<FName> SubscribedChannels;
    bool bSuppressed = false;
    bool bIgnoreNotifyBlock = false;
    bool bAllowOnMovingBase = false;
    bool bAllowOnPawnBase = false;
    float TimerInterval = 0.0f;
    float LastTimerNudgeTime = 0.0f;

    AVantorAI* GetAI() const;
    // The native pre-check before script is asked.
    virtual bool CanActivate(AActor* Instigator, UAIReactChannel* Channel);
    void SubscribeToMyChannels();
    void UnsubscribeAll();

    SCRIPT_EVENT(ShouldActivate, bool(AActor* Instigator, UAIReactChannel* OriginatingChannel))
    SCRIPT_EVENT(Activate, void(AActor* Instigator, UAIReactChannel* OriginatingChannel))
    SCRIPT_EVENT(Suppress, void())
    SCRIPT_EVENT(UnSuppress, void())
    SCRIPT_EVENT(Initialize, void())
};

class UAIReactCond_Conduit_Base : public UAIReactCondition_Base
{
    NATIVE_CLASS(UAIReactCond_Conduit_Base, UAIReactCondition_Base, VantorGame, CLASS_Abstract, Engine, AVantorAI)

public:
    float MinActivationInterval = 0.0f;
    float LastActivationTime = 0.0f; // written by script on activation

    bool CanActivate(AActor* Instigator, UAIReactChannel* Channel) override;

protected:
    bool IntervalPassed() const;
};

// Activates only for an enemy the squad has not seen within MinTimeSinceSeen.
class UAIReactCond_NewEnemy : public UAIReactCond_Conduit_Base
{
    NATIVE_CLASS(UAIReactCond_NewEnemy, UAIReactCond_Conduit_Base, VantorGame, 0x0, Engine, AVantorAI)

public:
    float MinTimeSinceSeen = 0.0f;

    bool CanActivate(AActor* Instigator, UAIReactChannel* Channel) override;
};
