// FName: an index into the engine's name table. Names compare without regard to ASCII case and keep the
// spelling of their first creation. Hard-coded names sit at fixed indices from the program's start.
#pragma once

#include "Containers/String.h"
#include "CoreTypes.h"

#include <span>
#include <string>
#include <string_view>

enum EName : int32
{
    NAME_None = 0,
    // The engine's own hard-coded names; the modules above add theirs at their own fixed indices.
    NAME_Log = 1,
    NAME_Init = 2,
    NAME_Warning = 3,
    NAME_Error = 4,
    NAME_Critical = 5,
    NAME_Exit = 6,
    NAME_Tick = 7,
    NAME_Cmd = 8,
    NAME_Kismet = 9,
    NAME_Dev = 10,
    NAME_DevNet = 11,
    NAME_ScriptLog = 12,
    NAME_BeginState = 13,
    NAME_EndState = 14,
    NAME_Engine = 15,
    NAME_Core = 16,
    NAME_Object = 17,
    NAME_Class = 18,
};

enum EFindName
{
    FNAME_Find, // returns NAME_None when the text is unknown
    FNAME_Add,  // creates the name when the text is unknown
};

struct FHardcodedName
{
    int32 Index;
    const char* Text;
};

class FName
{
public:
    constexpr FName()
        : Index(NAME_None)
    {
    }
    constexpr FName(EName Hardcoded)
        : Index(Hardcoded)
    {
    }
    FName(std::string_view Text, EFindName FindType = FNAME_Add);
    FName(const char* Text, EFindName FindType = FNAME_Add)
        : FName(std::string_view(Text ? Text : ""), FindType)
    {
    }
    FName(const TCHAR* Text, EFindName FindType = FNAME_Add);
    FName(const FString& Text, EFindName FindType = FNAME_Add);

    static FName FromIndex(int32 Index);

    int32 GetIndex() const { return Index; }
    bool IsNone() const { return Index == NAME_None; }
    const std::string& ToUtf8() const;
    FString ToString() const { return FString::FromUtf8(ToUtf8()); }

    friend bool operator==(FName A, FName B) { return A.Index == B.Index; }
    friend bool operator==(FName A, EName B) { return A.Index == B; }

    // Registers names at fixed indices. Called by the modules that own them, before their names are used;
    // registering the same text at the same index again does nothing, a clash is a fatal error.
    static void AddHardcodedNames(std::span<const FHardcodedName> Names);
    static int32 GetNameCount();

private:
    int32 Index;
};

inline std::string LogArg(FName Value)
{
    return Value.ToUtf8();
}

template <>
struct std::hash<FName>
{
    std::size_t operator()(FName Name) const noexcept { return std::hash<int32>()(Name.GetIndex()); }
};

// Registers a module's hard-coded names during static initialisation.
struct FHardcodedNameRegistrar
{
    explicit FHardcodedNameRegistrar(std::span<const FHardcodedName> Names) { FName::AddHardcodedNames(Names); }
};
