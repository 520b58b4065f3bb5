#include "AIReactionManager.h"

#include "VantorAI.h"

#include "Platform/Script/Natives.h"

namespace
{
const FName& NameSight()
{
    static const FName Name("Sight");
    return Name;
}
const FName& NameHearing()
{
    static const FName Name("Hearing");
    return Name;
}
const FName& NameForce()
{
    static const FName Name("Force");
    return Name;
}
const FName& NameSightPlayer()
{
    static const FName Name("SightPlayer");
    return Name;
}
const FName& NameUnknown()
{
    static const FName Name("Unknown");
    return Name;
}
} // namespace

NATIVES(UAIReactionManager, NATIVE(NudgePerceptionChannel), NATIVE(NudgeChannel), NATIVE(Initialize), NATIVE(Wipe),
        NATIVE(Subscribe), NATIVE(UnSubscribe), NATIVE(GetChannelFor), NATIVE(SuppressChannel),
        NATIVE(UnSuppressChannel), NATIVE(SuppressAllChannels), NATIVE(UnSuppressAllChannels), NATIVE(SuppressReaction),
        NATIVE(UnSuppressReaction), NATIVE(SuppressReactionsByType), NATIVE(UnSuppressReactionsByType),
        NATIVE(FindReactionByType, false))

UAIReactionManager::UAIReactionManager()
{
    DefaultChannelClass = UAIReactChannel::StaticClass();
}

AVantorAI* UAIReactionManager::GetAI() const
{
    return Cast<AVantorAI>(GetOuter());
}

FName UAIReactionManager::PerceptionChannelName(uint8 PerceptionType)
{
    switch (PerceptionType)
    {
    case STIMULUS_Sight:
        return NameSight();
    case STIMULUS_Hearing:
        return NameHearing();
    case STIMULUS_Force:
    case STIMULUS_ForceSquad:
        return NameForce();
    case STIMULUS_SightPlayer:
        return NameSightPlayer();
    default:
        return NameUnknown();
    }
}

UAIReactChannel* UAIReactionManager::GetChannelFor(FName ChannelName) const
{
    const auto Found = Channels.find(ChannelName.GetIndex());
    return Found != Channels.end() ? Found->second : nullptr;
}

std::vector<UAIReactChannel*> UAIReactionManager::ChannelSnapshot() const
{
    std::vector<UAIReactChannel*> Snapshot;
    Snapshot.reserve(Channels.size());
    for (const auto& Entry : Channels)
    {
        Snapshot.push_back(Entry.second);
    }
    return Snapshot;
}

void UAIReactionManager::NudgePerceptionChannel(AActor* Instigator, uint8 PerceptionType)
{
    if (bNudgesBlocked)
    {
        return;
    }
    if (PerceptionChannelCache.IsValidIndex(PerceptionType) && PerceptionChannelCache[PerceptionType])
    {
        PerceptionChannelCache[PerceptionType]->NudgeChannel(Instigator);
        return;
    }
    UAIReactChannel* Channel = GetChannelFor(PerceptionChannelName(PerceptionType));
    while (PerceptionChannelCache.Num() <= PerceptionType)
    {
        PerceptionChannelCache.Add(nullptr);
    }
    PerceptionChannelCache[PerceptionType] = Channel;
    if (Channel)
    {
        Channel->NudgeChannel(Instigator);
    }
}

void UAIReactionManager::NudgeChannel(AActor* Instigator, FName ChannelName)
{
    if (bNudgesBlocked)
    {
        return;
    }
    if (UAIReactChannel* Channel = GetChannelFor(ChannelName))
    {
        Channel->NudgeChannel(Instigator);
    }
}

UAIReactChannel* UAIReactionManager::RegisterChannel(FName ChannelName)
{
    UClass* ChannelClass = DefaultChannelClass;
    for (const FAIReactChannelInfo& Info : ChannelClasses)
    {
        if (Info.ChannelName == ChannelName)
        {
            ChannelClass = Info.ChannelClass;
            break;
        }
    }
    if (!ChannelClass || !ChannelClass->IsChildOf(UAIReactChannel::StaticClass()))
    {
        return nullptr;
    }
    auto* Channel = Cast<UAIReactChannel>(StaticConstructObject(ChannelClass, this));
    if (!Channel)
    {
        return nullptr;
    }
    Channel->ChannelName = ChannelName;
    Channels[ChannelName.GetIndex()] = Channel;
    if (Channel->bNeedsTick)
    {
        TickedChannels.Add(Channel);
    }
    return Channel;
}

void UAIReactionManager::Subscribe(UAIReactCondition_Base* Condition, FName ChannelName)
{
    if (!Condition)
    {
        return;
    }
    UAIReactChannel* Channel = GetChannelFor(ChannelName);
    if (!Channel)
    {
        Channel = RegisterChannel(ChannelName);
    }
    if (Channel)
    {
        Channel->Subscribe(Condition);
    }
}

bool UAIReactionManager::UnSubscribe(UAIReactCondition_Base* Condition, FName ChannelName)
{
    UAIReactChannel* Channel = GetChannelFor(ChannelName);
    return Channel && Channel->UnSubscribe(Condition);
}

void UAIReactionManager::SuppressChannel(FName ChannelName)
{
    if (const AVantorAI* AI = GetAI())
    {
        AI->AILog(AVantorAI::LogCategory(), "Suppressing channel %s..", ChannelName);
    }
    if (UAIReactChannel* Channel = GetChannelFor(ChannelName))
    {
        Channel->eventSuppress();
    }
}

void UAIReactionManager::UnSuppressChannel(FName ChannelName)
{
    if (const AVantorAI* AI = GetAI())
    {
        AI->AILog(AVantorAI::LogCategory(), "UnSuppressing channel %s..", ChannelName);
    }
    if (UAIReactChannel* Channel = GetChannelFor(ChannelName))
    {
        Channel->eventUnSuppress();
    }
}

void UAIReactionManager::SuppressAllChannels()
{
    if (const AVantorAI* AI = GetAI())
    {
        AI->AILog(AVantorAI::LogCategory(), "Suppressing all channels individually..");
    }
    for (UAIReactChannel* Channel : ChannelSnapshot())
    {
        Channel->eventSuppress();
    }
}

void UAIReactionManager::UnSuppressAllChannels()
{
    if (const AVantorAI* AI = GetAI())
    {
        AI->AILog(AVantorAI::LogCategory(), "UnSuppressing all channels individually..");
    }
    for (UAIReactChannel* Channel : ChannelSnapshot())
    {
        Channel->eventUnSuppress();
    }
}

void UAIReactionManager::SuppressReaction(UAIReactCondition_Base* Condition)
{
    if (Condition)
    {
        Condition->eventSuppress();
    }
}

void UAIReactionManager::UnSuppressReaction(UAIReactCondition_Base* Condition)
{
    if (Condition)
    {
        Condition->eventUnSuppress();
    }
}

void UAIReactionManager::RaiseOnSubscribersOfType(UClass* ConditionClass, bool bSuppress)
{
    if (!ConditionClass)
    {
        return;
    }
    for (UAIReactChannel* Channel : ChannelSnapshot())
    {
        for (int32 Idx = 0; Idx < Channel->Subscribers.Num(); ++Idx)
        {
            UAIReactCondition_Base* Condition = Channel->Subscribers[Idx];
            if (Condition && Condition->GetClass() == ConditionClass)
            {
                if (bSuppress)
                {
                    Condition->eventSuppress();
                }
                else
                {
                    Condition->eventUnSuppress();
                }
            }
        }
    }
}

void UAIReactionManager::SuppressReactionsByType(UClass* ConditionClass, bool /*bUnused*/)
{
    RaiseOnSubscribersOfType(ConditionClass, true);
}

void UAIReactionManager::UnSuppressReactionsByType(UClass* ConditionClass, bool /*bUnused*/)
{
    RaiseOnSubscribersOfType(ConditionClass, false);
}

UAIReactCondition_Base* UAIReactionManager::FindReactionByType(UClass* ConditionClass, bool bSearchAll)
{
    if (!ConditionClass)
    {
        return nullptr;
    }
    const auto* Defaults = Cast<UAIReactCondition_Base>(ConditionClass->GetDefaultObject());
    if (!Defaults)
    {
        return nullptr;
    }
    for (const FName& ChannelName : Defaults->ChannelNames)
    {
        if (UAIReactChannel* Channel = GetChannelFor(ChannelName))
        {
            if (UAIReactCondition_Base* Found = Channel->FindReactionByType(ConditionClass))
            {
                return Found;
            }
        }
    }
    if (bSearchAll)
    {
        for (UAIReactChannel* Channel : ChannelSnapshot())
        {
            if (UAIReactCondition_Base* Found = Channel->FindReactionByType(ConditionClass))
            {
                return Found;
            }
        }
    }
    return nullptr;
}

void UAIReactionManager::Initialize()
{
    AVantorAI* AI = GetAI();
    if (!AI)
    {
        return;
    }
    for (int32 Idx = 0; Idx < AI->Reactions.Num(); ++Idx)
    {
        if (UAIReactCondition_Base* Condition = AI->Reactions[Idx])
        {
            Condition->eventInitialize();
        }
    }
    for (int32 Idx = 0; Idx < AI->DefaultReactionClasses.Num(); ++Idx)
    {
        UClass* ConditionClass = AI->DefaultReactionClasses[Idx];
        if (!ConditionClass)
        {
            VLog(NAME_Log,
                 "AIReactionManager WARNING! - default reaction class at index %i was NULL, could not initialize "
                 "reaction.",
                 Idx);
            continue;
        }
        if (auto* Condition = Cast<UAIReactCondition_Base>(StaticConstructObject(ConditionClass, AI)))
        {
            Condition->eventInitialize();
        }
    }
}

void UAIReactionManager::Wipe()
{
    for (UAIReactChannel* Channel : ChannelSnapshot())
    {
        for (int32 Idx = Channel->Subscribers.Num() - 1; Idx >= 0; --Idx)
        {
            if (Idx < Channel->Subscribers.Num())
            {
                Channel->UnSubscribe(Channel->Subscribers[Idx]);
            }
        }
    }
    TickedChannels.Empty();
    Channels.clear();
    // The cache is consulted before any lookup: left filled, it would keep handing out the wiped channels.
    PerceptionChannelCache.Empty();
}

void UAIReactionManager::TickChannels(float DeltaSeconds)
{
    for (int32 Idx = 0; Idx < TickedChannels.Num(); ++Idx)
    {
        if (UAIReactChannel* Channel = TickedChannels[Idx])
        {
            Channel->TickChannel(DeltaSeconds);
        }
    }
}

void UAIReactionManager::AddReferencedObjects(std::vector<UObject*>& Out) const
{
    for (const auto& Entry : Channels)
    {
        Out.push_back(Entry.second);
    }
}
