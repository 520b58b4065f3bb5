// The engine's ini files: [Section] headers, Key=Value lines, ';' comments. A key may repeat; the values of a
// repeated key form an array in file order. Files are named by their configuration name ("Engine" is
// VantorEngine.ini in the configuration folder) and read once, on first use.
#pragma once

#include "Containers/Array.h"
#include "Containers/String.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class FConfigFile
{
public:
    // Reads a file; a missing file, or a line that is neither a section, a key nor a comment, is reported in
    // one warning line that names the file (and the line), and what could be read is kept.
    bool Load(const std::filesystem::path& Path);
    void LoadFromText(const std::string& Text, const std::string& SourceName);

    const std::vector<FString>* Find(const FString& Section, const FString& Key) const;
    void Set(const FString& Section, const FString& Key, const FString& Value);
    bool HasSection(const FString& Section) const;

private:
    struct FLess
    {
        bool operator()(const std::u16string& A, const std::u16string& B) const;
    };
    using FSection = std::map<std::u16string, std::vector<FString>, FLess>;
    std::map<std::u16string, FSection, FLess> Sections;
};

class FConfigCache
{
public:
    static FConfigCache& Get();

    // Names the file of a configuration name; "Engine" gives <ConfigDir>/VantorEngine.ini.
    static std::filesystem::path FileFor(const FString& ConfigName);

    bool GetString(const FString& Section, const FString& Key, FString& Value, const FString& ConfigName);
    bool GetInt(const FString& Section, const FString& Key, int32& Value, const FString& ConfigName);
    bool GetFloat(const FString& Section, const FString& Key, float& Value, const FString& ConfigName);
    bool GetBool(const FString& Section, const FString& Key, bool& Value, const FString& ConfigName);
    bool GetArray(const FString& Section, const FString& Key, TArray<FString>& Values, const FString& ConfigName);
    void SetString(const FString& Section, const FString& Key, const FString& Value, const FString& ConfigName);
    bool HasSection(const FString& Section, const FString& ConfigName);

    // Drops every loaded file, so that the next read loads them again (tests change the folder).
    void Flush();

private:
    FConfigFile& FindFile(const FString& ConfigName);
    std::map<std::u16string, FConfigFile> Files;
};
