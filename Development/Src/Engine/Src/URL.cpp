#include "URL.h"

#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Config.h"

#include <cstddef>

// Script's copy of the record: the engine's members, then the connection options right after the valid flag.
static_assert(offsetof(FURL, VNHost) == offsetof(FURL, Valid) + sizeof(int32));
static_assert(offsetof(FURL, LoginType) == offsetof(FURL, DevChattingPort) + sizeof(int32));
static_assert(sizeof(FURL) == 216);

FUrlConfig FURL::UrlConfig;
bool FURL::bDefaultsInitialized = false;

FString FURL::DefaultVNHost;
int32 FURL::DefaultVNPort = 0;
FString FURL::DefaultVNChattingHost;
int32 FURL::DefaultVNChattingPort = 0;
FString FURL::DefaultVNAccount;
FString FURL::DefaultVNPassword;
FString FURL::DefaultDevHost;
int32 FURL::DefaultDevPort = 0;
FString FURL::DefaultDevChattingHost;
int32 FURL::DefaultDevChattingPort = 0;
FString FURL::DefaultLoginType;

namespace
{
constexpr const TCHAR* UrlSection = u"URL";
constexpr const TCHAR* EngineConfig = u"Engine";

// The start-up log echoes the command line; the password given there must not reach it. Registered before
// main, so it holds from the first line the engine writes.
const struct FPasswordMasking
{
    FPasswordMasking() { FCommandLine::AddSecretKey(u"VNPassword="); }
} GPasswordMasking;

// The value of "Key=" on the command line, else of Key in section "URL" when the option may be configured;
// empty when neither has it. A key present on the command line with an empty value is taken as it is.
FString ReadOption(std::u16string_view Key, bool bConfigured)
{
    FString Value;
    if (Parse(FCommandLine::Get().View(), std::u16string(Key) + u"=", Value))
    {
        return Value;
    }
    if (bConfigured)
    {
        FConfigCache::Get().GetString(UrlSection, FString(Key), Value, EngineConfig);
    }
    return Value;
}

FString ReadConfigured(const TCHAR* Key)
{
    FString Value;
    FConfigCache::Get().GetString(UrlSection, Key, Value, EngineConfig);
    return Value;
}

struct FConnectionOption
{
    const TCHAR* Key; // in section "URL"; on the command line followed by '='
    FString* Text;    // the default it fills: text or number
    int32* Number;
    bool bConfigured; // false: the command line only
};

// In the order they are read.
const FConnectionOption GConnectionOptions[] = {
    {u"VNHost", &FURL::DefaultVNHost, nullptr, true},
    {u"VNPort", nullptr, &FURL::DefaultVNPort, true},
    {u"VNChattingHost", &FURL::DefaultVNChattingHost, nullptr, true},
    {u"VNChattingPort", nullptr, &FURL::DefaultVNChattingPort, true},
    {u"DevHost", &FURL::DefaultDevHost, nullptr, true},
    {u"DevPort", nullptr, &FURL::DefaultDevPort, true},
    {u"DevChattingHost", &FURL::DefaultDevChattingHost, nullptr, true},
    {u"DevChattingPort", nullptr, &FURL::DefaultDevChattingPort, true},
    {u"VNAccount", &FURL::DefaultVNAccount, nullptr, false},
    {u"VNPassword", &FURL::DefaultVNPassword, nullptr, false},
    {u"LoginType", &FURL::DefaultLoginType, nullptr, false},
};

bool IsDigit(TCHAR Char)
{
    return Char >= '0' && Char <= '9';
}

bool IsLetter(TCHAR Char)
{
    return (Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z');
}

bool IsAllDigits(std::u16string_view Text)
{
    for (TCHAR Char : Text)
    {
        if (!IsDigit(Char))
        {
            return false;
        }
    }
    return !Text.empty();
}

// Length of a leading "protocol://", or 0.
std::size_t ProtocolPrefixLength(std::u16string_view Text)
{
    std::size_t Length = 0;
    while (Length < Text.size() && IsLetter(Text[Length]))
    {
        ++Length;
    }
    return Length > 0 && Text.substr(Length).starts_with(u"://") ? Length : 0;
}

std::u16string_view OptionKey(std::u16string_view Option)
{
    return Option.substr(0, Option.find(u'='));
}

bool KeysMatch(std::u16string_view A, std::u16string_view B)
{
    return FString(A).EqualsIgnoreCase(B);
}

// Without a protocol, a host is written with "//" unless its text already marks it as one.
bool NeedsHostMark(const FString& Host)
{
    return Host.View().find_first_of(u".:") == std::u16string_view::npos;
}
} // namespace

FURL::FURL(const TCHAR* Filename)
    : Protocol(UrlConfig.DefaultProtocol)
    , Host(UrlConfig.DefaultHost)
    , Port(UrlConfig.DefaultPort)
    , Map(Filename ? FString(Filename) : UrlConfig.DefaultMap)
    , Portal(UrlConfig.DefaultPortal)
    , Valid(1)
{
}

FURL::FURL(const FURL* Base, const TCHAR* Text, ETravelType Type)
    // Protocol is the first member, so the defaults are read before any member copies one.
    : Protocol(DefaultsForParsing().DefaultProtocol)
    , Host(UrlConfig.DefaultHost)
    , Port(UrlConfig.DefaultPort)
    , Map(UrlConfig.DefaultMap)
    , Portal(UrlConfig.DefaultPortal)
    , Valid(1)
{
    if (Base && Type != TRAVEL_Absolute)
    {
        Protocol = Base->Protocol;
        Host = Base->Host;
        Port = Base->Port;
        Map = Base->Map;
        Portal = Base->Portal;
        if (Type == TRAVEL_Relative)
        {
            Op = Base->Op;
        }
    }
    ParseText(Text ? std::u16string_view(Text) : std::u16string_view());
}

const FUrlConfig& FURL::DefaultsForParsing()
{
    if (!bDefaultsInitialized)
    {
        StaticInit();
    }
    return UrlConfig;
}

void FURL::ParseText(std::u16string_view Text)
{
    while (!Text.empty() && Text.front() == ' ')
    {
        Text.remove_prefix(1);
    }
    // The address runs up to the first '?' or '#'; after it each '?' starts an option and '#' the portal,
    // in any order.
    std::size_t Mark = Text.find_first_of(u"?#");
    ParseAddress(Text.substr(0, Mark));
    while (Mark != std::u16string_view::npos)
    {
        const std::size_t Next = Text.find_first_of(u"?#", Mark + 1);
        const std::u16string_view Part =
            Text.substr(Mark + 1, Next == std::u16string_view::npos ? std::u16string_view::npos : Next - Mark - 1);
        if (Text[Mark] == '#')
        {
            Portal = FString(Part);
        }
        else if (!Part.empty())
        {
            AddOption(FString(Part));
        }
        Mark = Next;
    }
}

// "protocol://host:port/map", each part optional. A first segment after "//", or holding a dot or a colon, is a
// host; anything else is a map. A host without a port takes the default port.
void FURL::ParseAddress(std::u16string_view Address)
{
    bool bHostMarked = false;
    if (const std::size_t Length = ProtocolPrefixLength(Address))
    {
        Protocol = FString(Address.substr(0, Length));
        Address.remove_prefix(Length + 1);
    }
    if (Address.starts_with(u"//"))
    {
        Address.remove_prefix(2);
        bHostMarked = true;
    }
    const std::size_t Slash = Address.find(u'/');
    const std::u16string_view First = Address.substr(0, Slash);
    if (!bHostMarked && First.find_first_of(u".:") == std::u16string_view::npos)
    {
        if (!Address.empty())
        {
            Map = FString(Address);
        }
        return;
    }
    const std::size_t Colon = First.find(u':');
    Host = FString(First.substr(0, Colon));
    Port = UrlConfig.DefaultPort;
    if (Colon != std::u16string_view::npos)
    {
        const std::u16string_view PortText = First.substr(Colon + 1);
        if (IsAllDigits(PortText))
        {
            Port = appAtoi(PortText);
        }
        else
        {
            Valid = 0;
        }
    }
    if (Host.IsEmpty())
    {
        Valid = 0;
    }
    if (Slash != std::u16string_view::npos && Slash + 1 < Address.size())
    {
        Map = FString(Address.substr(Slash + 1));
    }
}

bool FURL::HasOption(std::u16string_view Key) const
{
    for (const FString& Option : Op)
    {
        if (KeysMatch(OptionKey(Option.View()), Key))
        {
            return true;
        }
    }
    return false;
}

FString FURL::GetOption(std::u16string_view Key, const FString& Default) const
{
    for (const FString& Option : Op)
    {
        const std::u16string_view Text = Option.View();
        if (KeysMatch(OptionKey(Text), Key))
        {
            const std::size_t Equals = Text.find(u'=');
            return Equals == std::u16string_view::npos ? FString() : FString(Text.substr(Equals + 1));
        }
    }
    return Default;
}

void FURL::AddOption(const FString& Option)
{
    RemoveOption(OptionKey(Option.View()));
    Op.Add(Option);
}

void FURL::RemoveOption(std::u16string_view Key)
{
    Op.RemoveAll([Key](const FString& Option) { return KeysMatch(OptionKey(Option.View()), Key); });
}

FString FURL::ToString() const
{
    FString Result;
    const bool bProtocol = !Protocol.IsEmpty() && !Protocol.EqualsIgnoreCase(UrlConfig.DefaultProtocol.View());
    if (bProtocol)
    {
        Result += Protocol + u"://";
    }
    if (!Host.IsEmpty())
    {
        if (!bProtocol && NeedsHostMark(Host))
        {
            Result += u"//";
        }
        Result += Host;
        if (Port != UrlConfig.DefaultPort)
        {
            Result += u':';
            Result += FString::FromUtf8(std::to_string(Port));
        }
        if (!Map.IsEmpty())
        {
            Result += u'/';
        }
    }
    Result += Map;
    for (const FString& Option : Op)
    {
        Result += u'?';
        Result += Option;
    }
    if (!Portal.IsEmpty())
    {
        Result += u'#';
        Result += Portal;
    }
    return Result;
}

void FURL::StaticInit()
{
    // The engine's own: text from the configuration; the ports from the command line first.
    UrlConfig.DefaultProtocol = ReadConfigured(u"Protocol");
    UrlConfig.DefaultHost = ReadConfigured(u"Host");
    UrlConfig.DefaultMap = ReadConfigured(u"Map");
    UrlConfig.DefaultPortal = ReadConfigured(u"Portal");
    UrlConfig.DefaultPort = appAtoi(ReadOption(u"Port", true).View());
    UrlConfig.DefaultPeerPort = appAtoi(ReadOption(u"PeerPort", true).View());

    for (const FConnectionOption& Option : GConnectionOptions)
    {
        const FString Value = ReadOption(Option.Key, Option.bConfigured);
        if (Option.Text)
        {
            *Option.Text = Value;
        }
        else
        {
            *Option.Number = appAtoi(Value.View());
        }
    }
    bDefaultsInitialized = true;
}

void FURL::StaticExit()
{
    UrlConfig.DefaultProtocol.Empty();
    UrlConfig.DefaultHost.Empty();
    UrlConfig.DefaultMap.Empty();
    UrlConfig.DefaultPortal.Empty();
    for (const FConnectionOption& Option : GConnectionOptions)
    {
        if (Option.Text)
        {
            Option.Text->Empty();
        }
    }
    bDefaultsInitialized = false;
}
