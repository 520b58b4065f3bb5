/*
 * Builds the network objects for the program's role and takes them down at exit. InitNetworks
 * checks the protocol runtime first, then takes the client or the server path. Each path fills
 * only what is still null and logs what it could not make, so it can run again without replacing a
 * live object. Every object made gets a pointer back to this one.
 */
#include "UVNNetSessions.h"

#include "UVNTcpLink.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/VantorGame/Src/Agent/UVNTcpLinkDS.h"
#include "Development/Src/VantorGame/Src/Chat/XmppChat.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"

#include <google/protobuf/stubs/common.h>
#include <google/protobuf/stubs/logging.h>

NATIVES(UUVNNetSessions, NATIVE(EstablishDSNetwork), NATIVE(EstablishVantorNetwork), NATIVE(InitNetworks))

namespace
{
// The oldest protocol runtime the game's messages work with: 2.5.0.
constexpr int ProtocolRuntimeMinimum = 2005000;
constexpr int32 NumTcpLinks = 2;

void LogProtocolRuntime(google::protobuf::LogLevel Level, const char* File, int Line, const std::string& Message)
{
    VLog(NAME_VNNetwork, "[protobuf] %d_%s_line(%d): %s ", static_cast<int32>(Level), FString::FromAnsi(File), Line,
         FString::FromAnsi(Message));
}
} // namespace

UUVNNetSessions::UUVNNetSessions()
{
    // The runtime keeps one handler for the whole process, so this also catches messages that no
    // link caused.
    google::protobuf::SetLogHandler(&LogProtocolRuntime);
}

bool UUVNNetSessions::InitNetworks()
{
    VLog(NAME_VNNetwork, "UVNNetSessions initialized.....");
    // The runtime stops the program itself when it is older than the minimum or than the headers built with.
    google::protobuf::internal::VerifyVersion(GOOGLE_PROTOBUF_VERSION, ProtocolRuntimeMinimum, __FILE__);
    bIsClient = GIsClient ? 1 : 0;
    bIsServer = GIsServer ? 1 : 0;
    bIsEditor = GIsEditor ? 1 : 0;
    // The client role is tested first: a process with both flags set gets the client's links and
    // no agent link. With neither set, nothing is made and the result is still true.
    if (GIsClient)
    {
        EstablishVantorNetwork();
    }
    else if (GIsServer)
    {
        EstablishDSNetwork();
    }
    return true;
}

bool UUVNNetSessions::EstablishVantorNetwork()
{
    for (int32 Slot = 0; Slot < NumTcpLinks; ++Slot)
    {
        UClass* LinkClass = VantorTcpLinkClass[Slot];
        if (!LinkClass)
        {
            VLog(NAME_VNNetwork, "VantorTcpLinkClass #%d is NULL.", Slot + 1);
            // One unset class costs only its own slot; the other link and the chat are still made.
            continue;
        }
        if (TcpLinks[Slot])
        {
            continue;
        }
        // The class is checked before anything is constructed. An unrelated class leaves the slot
        // null and ends in the same log line as a failed construction.
        TcpLinks[Slot] = LinkClass->IsChildOf(UUVNTcpLink::StaticClass())
                             ? Cast<UUVNTcpLink>(StaticConstructObject(LinkClass, this))
                             : nullptr;
        if (TcpLinks[Slot])
        {
            TcpLinks[Slot]->NetSessions = this;
        }
        else
        {
            VLog(NAME_VNNetwork, "Error: Can not allocate: %s", LinkClass->GetName());
        }
    }
    // Pairing waits until both slots have been tried, so each link sees the final pair, itself
    // included. If slot 1 stayed null, the link in slot 0 holds itself and null.
    for (UUVNTcpLink* Link : TcpLinks)
    {
        if (Link)
        {
            Link->LinkPair[0] = TcpLinks[0];
            Link->LinkPair[1] = TcpLinks[1];
        }
    }
    if (XmppChat)
    {
        return true;
    }
    XmppChat = ConstructObject<UUVNXmppChat>(this);
    if (!XmppChat)
    {
        VLog(NAME_VNNetwork, "Error: Can not allocate class: %s", UUVNXmppChat::StaticClass()->GetName());
        return true;
    }
    // The back pointer is set before the chat starts its own network, so it is already there
    // during that call.
    XmppChat->NetSessions = this;
    XmppChat->EstablishJabberNetwork();
    return true;
}

bool UUVNNetSessions::EstablishDSNetwork()
{
    if (DSLink)
    {
        return true;
    }
    DSLink = ConstructObject<UUVNTcpLinkDS>(this);
    if (!DSLink)
    {
        VLog(NAME_VNNetwork, "Error: Can not allocate class: %s", UUVNTcpLinkDS::StaticClass()->GetName());
        return true;
    }
    DSLink->NetSessions = this;
    return true;
}

void UUVNNetSessions::PreExit()
{
    // The chat goes first, while the protocol runtime is still up.
    if (XmppChat)
    {
        XmppChat->PreExit();
    }
    if (ShutdownProtocolRuntime)
    {
        ShutdownProtocolRuntime();
    }
    else
    {
        google::protobuf::ShutdownProtobufLibrary();
    }
}

UUVNXmppChat* FindReachableChat()
{
    // Null comes back without an engine, with a sessions object of another class, or before the
    // chat is made, so callers must test the result.
    const auto* Sessions = GEngine ? Cast<UUVNNetSessions>(GEngine->NetSessions) : nullptr;
    return Sessions ? Sessions->XmppChat : nullptr;
}
