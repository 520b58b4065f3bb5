// FURL: the engine's description of a travel target, "protocol://host:port/map?option=value#portal", with the
// connection options the game adds: the servers and the start-up account that every URL of a run carries.
#pragma once

#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/Containers/String.h"

enum ETravelType
{
    TRAVEL_Absolute, // the text alone, with the defaults for what it leaves out
    TRAVEL_Partial,  // protocol, host, port, map and portal of the base unless the text names them
    TRAVEL_Relative, // as partial, keeping the base's options too
};

// The engine's own URL defaults, from section "URL" of the engine configuration.
struct FUrlConfig
{
    FString DefaultProtocol;
    FString DefaultHost;
    FString DefaultMap;
    FString DefaultPortal;
    int32 DefaultPort = 0;
    int32 DefaultPeerPort = 0;
};

// Script declares the same members in the same order, and receives the record as a whole, so the layout is
// fixed: text and arrays 16 bytes, numbers 4, on 4-byte boundaries.
struct FURL
{
    FString Protocol;
    FString Host;
    int32 Port;
    FString Map;
    TArray<FString> Op; // "Key=Value" or "Key", without the '?'
    FString Portal;
    int32 Valid; // 1 when the text parsed

    // The same in every record of a run: every constructor fills them from the process-wide defaults below
    // (through these initialisers); they are never parsed from URL text nor taken from a base URL. Copies
    // copy them like every other member.
    FString VNHost = DefaultVNHost;
    int32 VNPort = DefaultVNPort;
    FString VNChattingHost = DefaultVNChattingHost;
    int32 VNChattingPort = DefaultVNChattingPort;
    FString VNAccount = DefaultVNAccount;
    FString VNPassword = DefaultVNPassword;
    FString DevHost = DefaultDevHost;
    int32 DevPort = DefaultDevPort;
    FString DevChattingHost = DefaultDevChattingHost;
    int32 DevChattingPort = DefaultDevChattingPort;
    FString LoginType = DefaultLoginType;

    // The engine's defaults, from the configuration only.
    explicit FURL(const TCHAR* Filename = nullptr);
    // Parses Text, against Base for partial and relative travel. Reads the defaults first if nothing has.
    FURL(const FURL* Base, const TCHAR* Text, ETravelType Type);

    bool HasOption(std::u16string_view Key) const;
    // The value after "Key=", or Default when the option is absent.
    FString GetOption(std::u16string_view Key, const FString& Default = FString()) const;
    // Adds "Key=Value" or "Key", replacing an option of the same key.
    void AddOption(const FString& Option);
    void RemoveOption(std::u16string_view Key);

    // Text that parses back to this record; protocol and port appear only where they differ from the defaults.
    FString ToString() const;

    // Reads the defaults: the engine's own, then the connection options from the command line, else the
    // configuration. Logs nothing.
    static void StaticInit();
    // Empties the text defaults and marks them unread; the numbers keep their values.
    static void StaticExit();

    static FUrlConfig UrlConfig;
    static bool bDefaultsInitialized;

    static FString DefaultVNHost;
    static int32 DefaultVNPort;
    static FString DefaultVNChattingHost;
    static int32 DefaultVNChattingPort;
    static FString DefaultVNAccount;
    static FString DefaultVNPassword;
    static FString DefaultDevHost;
    static int32 DefaultDevPort;
    static FString DefaultDevChattingHost;
    static int32 DefaultDevChattingPort;
    static FString DefaultLoginType;

private:
    // The engine's defaults, read first when nothing has read them yet.
    static const FUrlConfig& DefaultsForParsing();
    void ParseText(std::u16string_view Text);
    void ParseAddress(std::u16string_view Address);
};
