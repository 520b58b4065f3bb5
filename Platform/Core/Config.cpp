/*
 * Reads ini text into sections of keys, each key with a list of values, and serves typed lookups
 * from a process-wide cache of such files. A lookup goes through FindFile, which loads the file on
 * first request; the scalar getters then take the first value of a key through GetString, while
 * GetArray copies the whole list. SetString changes only the copy in memory, and nothing here
 * writes to disk. The cache has no lock, so callers on several threads must take turns.
 */
#include "Config.h"

#include "CommandLine.h"
#include "Log.h"
#include "Paths.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{
std::string_view Trim(std::string_view Text)
{
    const auto IsBlank = [](char Char) { return Char == ' ' || Char == '\t' || Char == '\r' || Char == '\n'; };
    while (!Text.empty() && IsBlank(Text.front()))
    {
        Text.remove_prefix(1);
    }
    while (!Text.empty() && IsBlank(Text.back()))
    {
        Text.remove_suffix(1);
    }
    return Text;
}
} // namespace

// Names that differ only in ASCII case are one map entry, so [Url] and [URL] merge, under the
// spelling met first.
bool FConfigFile::FLess::operator()(const std::u16string& A, const std::u16string& B) const
{
    return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(),
                                        [](TCHAR X, TCHAR Y) { return ToUpperAscii(X) < ToUpperAscii(Y); });
}

bool FConfigFile::Load(const std::filesystem::path& Path)
{
    // Binary mode leaves line ends as they are; Trim removes the '\r' of each line later.
    std::ifstream Stream(Path, std::ios::binary);
    if (!Stream)
    {
        VLog(NAME_Warning, "Configuration file %s is missing; its settings take their defaults", FPaths::ToUtf8(Path));
        return false;
    }
    std::ostringstream Text;
    Text << Stream.rdbuf();
    LoadFromText(Text.str(), FPaths::ToUtf8(Path));
    return true;
}

void FConfigFile::LoadFromText(const std::string& Text, const std::string& SourceName)
{
    std::u16string Section;
    bool bInSection = false;
    std::istringstream Lines(Text);
    std::string RawLine;
    int32 LineNumber = 0;
    while (std::getline(Lines, RawLine))
    {
        ++LineNumber;
        std::string_view Line = Trim(RawLine);
        // A UTF-8 byte order mark has to go before the tests below, or a header on the first line
        // would not begin with '['.
        if (LineNumber == 1 && Line.starts_with("\xEF\xBB\xBF"))
        {
            Line = Trim(Line.substr(3));
        }
        if (Line.empty() || Line.front() == ';' || Line.front() == '#')
        {
            continue;
        }
        if (Line.front() == '[')
        {
            // The length test refuses "[]", a section without a name.
            if (Line.back() != ']' || Line.size() < 3)
            {
                VLog(NAME_Warning, "Configuration file %s, line %d is malformed: %s", SourceName, LineNumber,
                     std::string(Line));
                // Keys under a broken header are refused until the next good one, so they do not
                // land in the section before it.
                bInSection = false;
                continue;
            }
            Section = std::u16string(FString::FromUtf8(Line.substr(1, Line.size() - 2)).View());
            // Creates the entry even if no key follows, so HasSection finds an empty section. A
            // repeated header continues the earlier one.
            Sections[Section];
            bInSection = true;
            continue;
        }
        // The first '=' separates, so a value may contain more of them: "Map=a?b=c" gives the key
        // Map and the value a?b=c.
        const std::size_t Equals = Line.find('=');
        if (!bInSection || Equals == std::string_view::npos || Trim(Line.substr(0, Equals)).empty())
        {
            VLog(NAME_Warning, "Configuration file %s, line %d is malformed: %s", SourceName, LineNumber,
                 std::string(Line));
            continue;
        }
        const FString Key = FString::FromUtf8(Trim(Line.substr(0, Equals)));
        std::string_view Value = Trim(Line.substr(Equals + 1));
        // Blanks were trimmed before this, so quotes are the way to keep them at a value's ends.
        // The length test stops a lone quote from counting as a pair.
        if (Value.size() >= 2 && Value.front() == '"' && Value.back() == '"')
        {
            Value = Value.substr(1, Value.size() - 2);
        }
        Sections[Section][std::u16string(Key.View())].push_back(FString::FromUtf8(Value));
    }
}

// The result points into this file's own map, so it must not be used after the file is dropped.
const std::vector<FString>* FConfigFile::Find(const FString& Section, const FString& Key) const
{
    const auto FoundSection = Sections.find(std::u16string(Section.View()));
    if (FoundSection == Sections.end())
    {
        return nullptr;
    }
    const auto FoundKey = FoundSection->second.find(std::u16string(Key.View()));
    return FoundKey == FoundSection->second.end() ? nullptr : &FoundKey->second;
}

void FConfigFile::Set(const FString& Section, const FString& Key, const FString& Value)
{
    // Replaces the whole list of a repeated key with this one value, and creates the section or
    // key if needed.
    Sections[std::u16string(Section.View())][std::u16string(Key.View())] = {Value};
}

bool FConfigFile::HasSection(const FString& Section) const
{
    return Sections.contains(std::u16string(Section.View()));
}

FConfigCache& FConfigCache::Get()
{
    static FConfigCache Cache;
    return Cache;
}

std::filesystem::path FConfigCache::FileFor(const FString& ConfigName)
{
    return FPaths::ConfigDir() / ("Vantor" + ConfigName.ToUtf8() + ".ini");
}

FConfigFile& FConfigCache::FindFile(const FString& ConfigName)
{
    const std::u16string Key(ConfigName.View());
    auto Found = Files.find(Key);
    if (Found == Files.end())
    {
        // The entry goes in before loading and stays if the file is missing, so the warning comes
        // once and not on every lookup. Map entries do not move, so the returned reference
        // survives the loading of other files.
        Found = Files.emplace(Key, FConfigFile()).first;
        Found->second.Load(FileFor(ConfigName));
    }
    return Found->second;
}

bool FConfigCache::HasSection(const FString& Section, const FString& ConfigName)
{
    return FindFile(ConfigName).HasSection(Section);
}

bool FConfigCache::GetString(const FString& Section, const FString& Key, FString& Value, const FString& ConfigName)
{
    const std::vector<FString>* Values = FindFile(ConfigName).Find(Section, Key);
    // Value is left alone on failure, so a caller can put its default there beforehand.
    if (!Values || Values->empty())
    {
        return false;
    }
    Value = Values->front();
    return true;
}

bool FConfigCache::GetInt(const FString& Section, const FString& Key, int32& Value, const FString& ConfigName)
{
    FString Text;
    if (!GetString(Section, Key, Text, ConfigName))
    {
        return false;
    }
    Value = appAtoi(Text.View());
    return true;
}

bool FConfigCache::GetFloat(const FString& Section, const FString& Key, float& Value, const FString& ConfigName)
{
    FString Text;
    if (!GetString(Section, Key, Text, ConfigName))
    {
        return false;
    }
    Value = appAtof(Text.View());
    return true;
}

bool FConfigCache::GetBool(const FString& Section, const FString& Key, bool& Value, const FString& ConfigName)
{
    FString Text;
    if (!GetString(Section, Key, Text, ConfigName))
    {
        return false;
    }
    // Any nonzero number is true, "-1" included. Other words, such as "false", parse as 0 and give
    // false, still with a found result.
    Value = Text.EqualsIgnoreCase(u"true") || Text.EqualsIgnoreCase(u"yes") || Text.EqualsIgnoreCase(u"on") ||
            appAtoi(Text.View()) != 0;
    return true;
}

bool FConfigCache::GetArray(const FString& Section, const FString& Key, TArray<FString>& Values,
                            const FString& ConfigName)
{
    // Unlike the scalar getters, this clears the output even when the key is missing.
    Values.Empty();
    const std::vector<FString>* Found = FindFile(ConfigName).Find(Section, Key);
    if (!Found)
    {
        return false;
    }
    for (const FString& Value : *Found)
    {
        Values.Add(Value);
    }
    return true;
}

void FConfigCache::SetString(const FString& Section, const FString& Key, const FString& Value,
                             const FString& ConfigName)
{
    // FindFile loads the file first, so a later read does not load it over the new value.
    FindFile(ConfigName).Set(Section, Key, Value);
}

void FConfigCache::Flush()
{
    // Also discards values given by SetString and ends the life of every reference from FindFile.
    Files.clear();
}
