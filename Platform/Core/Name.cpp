/*
 * Keeps one table that maps text to an integer index and back, so that names compare as integers.
 * Indices below 4096 are reserved for hard-coded names, which AddAt puts at the index given; text
 * added by Add goes after them. The FName constructors and static functions all go through this
 * table, which fills in the engine's own names when it is first used. Entries are never removed,
 * so an index keeps its meaning once it is given out.
 */
#include "Name.h"

#include "Error.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace
{
// Case-insensitive lookup without building a key, so that finding a name allocates nothing.
struct FCaseInsensitiveHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view Text) const noexcept
    {
        std::size_t Hash = 14695981039346656037ull;
        for (char Char : Text)
        {
            // Folds a to z only, as FCaseInsensitiveEqual does. The two must agree, because texts
            // that compare equal have to hash alike: "Tick" and "TICK" both hash as TICK.
            const char Upper = (Char >= 'a' && Char <= 'z') ? static_cast<char>(Char - 'a' + 'A') : Char;
            Hash = (Hash ^ static_cast<unsigned char>(Upper)) * 1099511628211ull;
        }
        return Hash;
    }
};

struct FCaseInsensitiveEqual
{
    using is_transparent = void;
    bool operator()(std::string_view A, std::string_view B) const noexcept
    {
        if (A.size() != B.size())
        {
            return false;
        }
        for (std::size_t Index = 0; Index < A.size(); ++Index)
        {
            char X = A[Index];
            char Y = B[Index];
            X = (X >= 'a' && X <= 'z') ? static_cast<char>(X - 'a' + 'A') : X;
            Y = (Y >= 'a' && Y <= 'z') ? static_cast<char>(Y - 'a' + 'A') : Y;
            if (X != Y)
            {
                return false;
            }
        }
        return true;
    }
};

const FHardcodedName GEngineNames[] = {
    {NAME_None, "None"},
    {NAME_Log, "Log"},
    {NAME_Init, "Init"},
    {NAME_Warning, "Warning"},
    {NAME_Error, "Error"},
    {NAME_Critical, "Critical"},
    {NAME_Exit, "Exit"},
    {NAME_Tick, "Tick"},
    {NAME_Cmd, "Cmd"},
    {NAME_Kismet, "Kismet"},
    {NAME_Dev, "Dev"},
    {NAME_DevNet, "DevNet"},
    {NAME_ScriptLog, "ScriptLog"},
    {NAME_BeginState, "BeginState"},
    {NAME_EndState, "EndState"},
    {NAME_Engine, "Engine"},
    {NAME_Core, "Core"},
    {NAME_Object, "Object"},
    {NAME_Class, "Class"},
};

// Dynamic names are appended after the highest index that any module may hard-code.
constexpr int32 FirstDynamicIndex = 4096;

class FNameTable
{
public:
    static FNameTable& Get()
    {
        // Built on the first call, so a registrar that runs during static initialisation finds the
        // table ready, whichever source file is initialised first.
        static FNameTable Table;
        return Table;
    }

    int32 Find(std::string_view Text) const
    {
        const auto Found = Lookup.find(Text);
        return Found == Lookup.end() ? -1 : Found->second;
    }

    int32 Add(std::string_view Text)
    {
        const int32 Existing = Find(Text);
        if (Existing >= 0)
        {
            return Existing;
        }
        // The constructor has already sized the deque to 4096, so the first dynamic name gets
        // index 4096.
        const int32 Index = static_cast<int32>(Entries.size());
        Entries.emplace_back(Text);
        // The key views the stored copy, since the caller's text may be gone after the call.
        Lookup.emplace(Entries.back(), Index);
        return Index;
    }

    void AddAt(int32 Index, std::string_view Text)
    {
        check(Index >= 0 && Index < FirstDynamicIndex);
        // An empty entry marks a free slot. The comparison below is exact, unlike the lookup:
        // "tick" at index 7 clashes with "Tick".
        if (!Entries[Index].empty())
        {
            if (Entries[Index] != Text)
            {
                appErrorf("Hard-coded name %d is already '%s', not '%s'", Index, Entries[Index], std::string(Text));
            }
            return;
        }
        // The text may already exist at another index, for example as a dynamic name. Two indices
        // for one text would make equal names compare unequal.
        if (Find(Text) >= 0)
        {
            appErrorf("Hard-coded name '%s' at %d exists already at %d", std::string(Text), Index, Find(Text));
        }
        Entries[Index] = std::string(Text);
        Lookup.emplace(Entries[Index], Index);
    }

    const std::string& Text(int32 Index) const
    {
        static const std::string Empty;
        return (Index >= 0 && Index < static_cast<int32>(Entries.size())) ? Entries[Index] : Empty;
    }

    // Counts the lookup, because Entries also holds the unused reserved slots.
    int32 Count() const { return static_cast<int32>(Lookup.size()); }

private:
    FNameTable()
    {
        Entries.resize(FirstDynamicIndex);
        for (const FHardcodedName& Name : GEngineNames)
        {
            AddAt(Name.Index, Name.Text);
        }
    }

    // A deque keeps every entry in place, so the lookup's string_views stay valid as the table grows.
    std::deque<std::string> Entries;
    std::unordered_map<std::string_view, int32, FCaseInsensitiveHash, FCaseInsensitiveEqual> Lookup;
};
} // namespace

FName::FName(std::string_view Text, EFindName FindType)
{
    FNameTable& Table = FNameTable::Get();
    const int32 Found = FindType == FNAME_Add ? Table.Add(Text) : Table.Find(Text);
    Index = Found < 0 ? NAME_None : Found;
}

FName::FName(const TCHAR* Text, EFindName FindType)
    : FName(FString(Text).ToUtf8(), FindType)
{
}

FName::FName(const FString& Text, EFindName FindType)
    : FName(Text.ToUtf8(), FindType)
{
}

FName FName::FromIndex(int32 Index)
{
    FName Name;
    // Text gives an empty string both for an index out of range and for an unused reserved slot,
    // so either becomes NAME_None.
    Name.Index = FNameTable::Get().Text(Index).empty() ? NAME_None : Index;
    return Name;
}

const std::string& FName::ToUtf8() const
{
    return FNameTable::Get().Text(Index);
}

void FName::AddHardcodedNames(std::span<const FHardcodedName> Names)
{
    for (const FHardcodedName& Name : Names)
    {
        FNameTable::Get().AddAt(Name.Index, Name.Text);
    }
}

int32 FName::GetNameCount()
{
    return FNameTable::Get().Count();
}
