#include "Localization.h"

#include "Config.h"
#include "Paths.h"

#include <map>

namespace
{
FString& LanguageStorage()
{
    static FString Language(u"INT");
    return Language;
}

std::map<std::u16string, FConfigFile>& LoadedFiles()
{
    static std::map<std::u16string, FConfigFile> Files;
    return Files;
}

bool IsPlainWord(std::u16string_view Text)
{
    if (Text.empty())
    {
        return false;
    }
    for (TCHAR Char : Text)
    {
        if (!IsAsciiAlnum(Char) && Char != '_')
        {
            return false;
        }
    }
    return true;
}
} // namespace

void SetLanguage(const FString& Language)
{
    if (IsPlainWord(Language.View()))
    {
        LanguageStorage() = Language.ToUpper();
        FlushLocalization();
    }
}

const FString& GetLanguage()
{
    return LanguageStorage();
}

bool IsPlainPackageName(const FString& Package)
{
    return IsPlainWord(Package.View());
}

FString Localize(const FString& Section, const FString& Key, const FString& Package)
{
    FString Missing = FString(u"<?") + GetLanguage() + u"?" + Package + u"." + Section + u"." + Key + u"?>";
    if (!IsPlainPackageName(Package))
    {
        return Missing;
    }
    const std::u16string FileKey(Package.ToUpper().View());
    auto Found = LoadedFiles().find(FileKey);
    if (Found == LoadedFiles().end())
    {
        Found = LoadedFiles().emplace(FileKey, FConfigFile()).first;
        const auto Path = FPaths::LocalizationDir() / GetLanguage().ToUtf8() / (Package.ToUtf8() + ".int");
        Found->second.Load(Path);
    }
    const std::vector<FString>* Values = Found->second.Find(Section, Key);
    return Values && !Values->empty() ? Values->front() : Missing;
}

bool SplitLocalizationPath(const FString& Text, FString& Package, FString& Section, FString& Key)
{
    const int32 First = Text.Find(u".");
    const int32 Second = First == INDEX_NONE ? INDEX_NONE : Text.Find(u".", First + 1);
    if (Second == INDEX_NONE || Text.Find(u".", Second + 1) != INDEX_NONE)
    {
        return false;
    }
    Package = Text.Left(First);
    Section = Text.Mid(First + 1, Second - First - 1);
    Key = Text.Mid(Second + 1);
    return IsPlainWord(Package.View()) && IsPlainWord(Section.View()) && IsPlainWord(Key.View());
}

void FlushLocalization()
{
    LoadedFiles().clear();
}
