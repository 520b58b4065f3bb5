/*
 * Builds the null-terminated lookup table of a class's natives and counts the entries of such
 * tables.
 */
#include "Natives.h"

FNativeTable::FNativeTable(const char* CppName, std::initializer_list<FNativeEntry> Entries)
{
    Names.reserve(Entries.size());
    for (const FNativeEntry& Entry : Entries)
    {
        Names.push_back(std::string(CppName) + Entry.ExecName);
    }
    // Pointers are taken only once Names is complete, since growth could move the strings and
    // leave earlier entries dangling.
    std::size_t Index = 0;
    for (const FNativeEntry& Entry : Entries)
    {
        Table.push_back({Names[Index++].c_str(), Entry.Function});
    }
    Table.push_back({nullptr, nullptr});
}

// A null table counts as 0.
int32 CountNatives(const FNativeFunctionLookup* Table)
{
    int32 Count = 0;
    for (; Table && Table->Name; ++Table)
    {
        ++Count;
    }
    return Count;
}
