// Property replication as the stand-in keeps it: an actor lists the properties it would send on one channel
// this frame. A channel remembers the value it last sent of each property, so a property goes out when its
// value changed or the channel holds none of it yet. Object references that the channel cannot send yet
// mark the channel for a retry.
#pragma once

#include "Platform/Core/Name.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

class UObject;

struct FReplicationChannel
{
    std::unordered_map<FName, std::vector<uint8>> LastSent;
    bool bRetry = false;
    // Whether the peer knows the object already; a reference to one it does not know cannot go out yet.
    std::function<bool(const UObject*)> CanSerializeObject;
};

class FReplicationContext
{
public:
    FReplicationContext(FReplicationChannel& InChannel, bool bInNetInitial, bool bInNetOwner)
        : Channel(InChannel)
        , bNetInitial(bInNetInitial)
        , bNetOwner(bInNetOwner)
    {
    }

    FReplicationChannel& Channel;
    bool bNetInitial; // the channel's first replication of the actor
    bool bNetOwner;   // the channel's connection owns the actor
    std::vector<FName> Sent;

    // Sends a plain value when the condition holds and the value differs from the one last sent.
    template <typename T>
    void Replicate(FName Name, const T& Value, bool bCondition = true)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!bCondition)
        {
            return;
        }
        std::vector<uint8> Bytes(sizeof(T));
        std::memcpy(Bytes.data(), &Value, sizeof(T));
        const auto Found = Channel.LastSent.find(Name);
        if (Found != Channel.LastSent.end() && Found->second == Bytes)
        {
            return;
        }
        Channel.LastSent[Name] = std::move(Bytes);
        Sent.push_back(Name);
    }

    // Sends an object reference. One the peer cannot take yet marks the channel for a retry, and the
    // property then goes out (as none) only when the last value sent was not none.
    void ReplicateObject(FName Name, const UObject* Value, bool bCondition = true)
    {
        if (!bCondition)
        {
            return;
        }
        // References travel as their addresses (the peer maps them to its own objects).
        if (Value && Channel.CanSerializeObject && !Channel.CanSerializeObject(Value))
        {
            Channel.bRetry = true;
            const auto Found = Channel.LastSent.find(Name);
            std::uintptr_t Last = 0;
            if (Found != Channel.LastSent.end() && Found->second.size() == sizeof(Last))
            {
                std::memcpy(&Last, Found->second.data(), sizeof(Last));
            }
            if (Found != Channel.LastSent.end() && Last == 0)
            {
                return;
            }
            Replicate<std::uintptr_t>(Name, 0);
            return;
        }
        Replicate<std::uintptr_t>(Name, reinterpret_cast<std::uintptr_t>(Value));
    }

    bool WasSent(FName Name) const
    {
        for (FName Entry : Sent)
        {
            if (Entry == Name)
            {
                return true;
            }
        }
        return false;
    }
};
