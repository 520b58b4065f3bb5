/*
 * Turns a text name into a class in two steps: ResolveReference follows an ini reference to the
 * path it holds, then LoadClassByName splits that path and checks the class's package and
 * ancestry. Every failure, in either step, ends in the same null result and optional warning.
 */
#include "ClassLoading.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Object.h"

namespace
{
constexpr std::u16string_view EngineIniPrefix = u"engine-ini:";

// Resolves an "engine-ini:" reference to the text it names; other names stand as they are.
bool ResolveReference(const FString& Name, FString& PathName)
{
    if (!Name.Left(static_cast<int32>(EngineIniPrefix.size())).EqualsIgnoreCase(EngineIniPrefix))
    {
        PathName = Name;
        return true;
    }
    const FString Reference = Name.Mid(static_cast<int32>(EngineIniPrefix.size()));
    int32 LastDot = INDEX_NONE;
    for (int32 Found = Reference.Find(u"."); Found != INDEX_NONE; Found = Reference.Find(u".", Found + 1))
    {
        LastDot = Found;
    }
    // The last dot splits section from key, as sections can hold dots:
    // "Engine.Engine.VNNetworkLevel" has it at 13, giving "Engine.Engine" and "VNNetworkLevel".
    // With no dot, or only a leading one, there is no section to read.
    if (LastDot <= 0)
    {
        return false;
    }
    return FConfigCache::Get().GetString(Reference.Left(LastDot), Reference.Mid(LastDot + 1), PathName, u"Engine") &&
           !PathName.IsEmpty();
}
} // namespace

UClass* LoadClassByName(UClass* BaseClass, const FString& Name, bool bQuiet)
{
    FString PathName;
    UClass* Found = nullptr;
    if (ResolveReference(Name, PathName))
    {
        // Without a dot the whole text is the class name, and a class of any package will do.
        const int32 Dot = PathName.Find(u".");
        const FString Package = Dot == INDEX_NONE ? FString() : PathName.Left(Dot);
        const FString ClassName = Dot == INDEX_NONE ? PathName : PathName.Mid(Dot + 1);
        UClass* Candidate = ClassName.IsEmpty() ? nullptr : UClass::FindClass(FName(ClassName, FNAME_Find));
        if (Candidate && (Package.IsEmpty() || Candidate->GetPackageName().EqualsIgnoreCase(Package.View())) &&
            (!BaseClass || Candidate->IsChildOf(BaseClass)))
        {
            Found = Candidate;
        }
    }
    if (!Found && !bQuiet)
    {
        VLog(NAME_Warning, "Failed to load class '%s'", Name);
    }
    return Found;
}
