// The AI factory's links and fix-ups: the per-set variable and output links, the AI type check and the class
// references resolved from the spawn-info rows.
#include "SeqAct_AIFactory.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/World/GameFramework.h"

#include <vector>

namespace
{
// Builds the variable and output links the spawn sets need and looks up each set's pawn and
// controller classes in its spawn-info row. UpdateDynamicLinks finds or adds a link by
// description, claims it, and at the end erases the unclaimed links behind the fixed ones, so a
// link still in use is kept rather than rebuilt. Loading and editing both replace unusable AI
// types first, because the class look-up indexes SpawnInfo with them.
const FName NAME_LogYellow("LogYellow");

FString Describe(const char* Format, int32 SetNumber, int32 SpawnNumber = 0)
{
    return FormatText(Format, SetNumber, SpawnNumber);
}
} // namespace

// A link that already exists is returned untouched; ExpectedType counts only for a link added
// here.
int32 USeqAct_AIFactory::FindOrAddVariableLink(const FString& Desc, UClass* ExpectedType)
{
    const int32 Found = FindVariableLink(Desc);
    if (Found != INDEX_NONE)
    {
        return Found;
    }
    VariableLinks.push_back({Desc, {}, ExpectedType, 0, 255});
    return static_cast<int32>(VariableLinks.size()) - 1;
}

int32 USeqAct_AIFactory::FindOrAddOutputLink(const FString& Desc)
{
    for (std::size_t Idx = 0; Idx < OutputLinks.size(); ++Idx)
    {
        if (OutputLinks[Idx].LinkDesc.EqualsIgnoreCase(Desc.View()))
        {
            return static_cast<int32>(Idx);
        }
    }
    OutputLinks.push_back({Desc});
    return static_cast<int32>(OutputLinks.size()) - 1;
}

void USeqAct_AIFactory::UpdateDynamicLinks()
{
    // An action without sets gets a default one, whose SpawnTotal of 1 yields "Set 1 [1]", the
    // four set links and the output "Spawn 1 [1]".
    if (SpawnSets.IsEmpty())
    {
        SpawnSets.Add({});
    }
    // The flags run parallel to the link arrays by index, so no link may be erased until all sets
    // have made their claims.
    std::vector<bool> VarClaimed(VariableLinks.size(), false);
    std::vector<bool> OutputClaimed(OutputLinks.size(), false);
    const auto Claim = [](std::vector<bool>& Claimed, int32 LinkIndex)
    {
        // A link just appended has an index past the flags made at the start, so the flags grow to
        // reach it.
        if (static_cast<std::size_t>(LinkIndex) >= Claimed.size())
        {
            Claimed.resize(static_cast<std::size_t>(LinkIndex) + 1, false);
        }
        Claimed[static_cast<std::size_t>(LinkIndex)] = true;
    };
    for (int32 SetIndex = 0; SetIndex < SpawnSets.Num(); ++SetIndex)
    {
        FAIFactorySpawnSet& Set = SpawnSets[SetIndex];
        // Link names count sets and spawns from 1, the arrays from 0.
        const int32 SetNumber = SetIndex + 1;
        // A bad total gets no more per-spawn links than a link can hold variables.
        const int32 NumSpawnLinks = std::clamp(Set.SpawnTotal, 0, MaxPerSpawnLinks);
        Set.VarLinkDescs.Reset();
        Set.SpawnOutputNames.Reset();
        for (int32 Spawn = 1; Spawn <= NumSpawnLinks; ++Spawn)
        {
            Set.VarLinkDescs.Add(Describe("Set %d [%d]", SetNumber, Spawn));
            Set.SpawnOutputNames.Add(Describe("Spawn %d [%d]", SetNumber, Spawn));
        }
        Set.VarLinkDescs.Add(Describe("Set %d [Spawn Points]", SetNumber));
        Set.VarLinkDescs.Add(Describe("Set %d [Spawn Destinations]", SetNumber));
        Set.VarLinkDescs.Add(Describe("Set %d [Max Alive]", SetNumber));
        Set.VarLinkDescs.Add(Describe("Set %d [Spawn Total]", SetNumber));
        const int32 NumDescs = Set.VarLinkDescs.Num();
        for (int32 Desc = 0; Desc < NumDescs; ++Desc)
        {
            // The last two descriptions, max alive and spawn total, take integers and the rest
            // take objects, so this relies on the order of the adds above. With a SpawnTotal of 2
            // there are six descriptions, and indices 4 and 5 are the integers.
            UClass* Type = Desc < NumDescs - 2 ? USeqVar_Object::StaticClass() : USeqVar_Int::StaticClass();
            Claim(VarClaimed, FindOrAddVariableLink(SpawnSets[SetIndex].VarLinkDescs[Desc], Type));
        }
        for (const FString& OutputName : SpawnSets[SetIndex].SpawnOutputNames)
        {
            Claim(OutputClaimed, FindOrAddOutputLink(OutputName));
        }
    }
    VarClaimed.resize(VariableLinks.size(), false);
    OutputClaimed.resize(OutputLinks.size(), false);
    // Going from the back, an erase shifts only links that were already tested, so flags and links
    // stay aligned. The loop stops before the fixed links, which are never claimed and would
    // otherwise be erased.
    for (std::size_t Idx = VariableLinks.size(); Idx-- > static_cast<std::size_t>(NumFixedVariableLinks);)
    {
        if (!VarClaimed[Idx])
        {
            VariableLinks.erase(VariableLinks.begin() + static_cast<std::ptrdiff_t>(Idx));
        }
    }
    for (std::size_t Idx = OutputLinks.size(); Idx-- > static_cast<std::size_t>(NumFixedOutputs);)
    {
        if (!OutputClaimed[Idx])
        {
            OutputLinks.erase(OutputLinks.begin() + static_cast<std::ptrdiff_t>(Idx));
        }
    }
    SetTheHardReferences();
}

void USeqAct_AIFactory::ValidateAITypes()
{
    for (int32 SetIndex = 0; SetIndex < SpawnSets.Num(); ++SetIndex)
    {
        FAIFactorySpawnSet& Set = SpawnSets[SetIndex];
        // A usable type needs an existing row that names both a controller and a pawn class.
        const bool bValid = SpawnInfo.IsValidIndex(Set.AIType) &&
                            SpawnInfo[Set.AIType].ControllerClassName != NAME_None &&
                            SpawnInfo[Set.AIType].PawnClassName != NAME_None;
        if (!bValid)
        {
            Set.AIType = 0;
            VLog(NAME_LogYellow,
                 "%s spawnset idx %i was set to use an AIType which is invalid! Falling back on AIType_Drone!!",
                 GetPathName(), SetIndex);
        }
    }
}

void USeqAct_AIFactory::SetTheHardReferences()
{
    for (FAIFactorySpawnSet& Set : SpawnSets)
    {
        // Type 0 is out of range too while SpawnInfo is empty. Such a set keeps the classes it
        // had.
        if (!SpawnInfo.IsValidIndex(Set.AIType))
        {
            VLog(NAME_Log, "USeqAct_AIFactory::SetTheHardReferences, Set.AIType >= SpawnInfo.Num(), Cannot set "
                           "ControllerClass and PawnClass :(");
            continue;
        }
        const FAIFactorySpawnInfo& Row = SpawnInfo[Set.AIType];
        Set.ControllerClass = UClass::FindClass(Row.ControllerClassName);
        Set.PawnClass = UClass::FindClass(Row.PawnClassName);
        if (!Set.PawnClass)
        {
            VLog(NAME_Log, "Failed to find pawn class for set entry %s", Row.PawnClassName);
        }
    }
}

void USeqAct_AIFactory::PostLoad()
{
    ValidateAITypes();
    if (ObjInstanceVersion < LegacyInstanceVersion)
    {
        for (FAIFactorySpawnSet& Set : SpawnSets)
        {
            Set.LegacyByte = 1;
        }
    }
    std::vector<UObject*> Points;
    GetObjectVars(Points, u"Spawn Points");
    for (UObject* Point : Points)
    {
        if (ATargetPoint* Target = Cast<ATargetPoint>(Point))
        {
            ++Target->SpawnRefCount;
        }
    }
    USequenceAction::PostLoad();
    // Outside the editor the load leaves the sets' classes as they are.
    if (GIsEditor)
    {
        SetTheHardReferences();
    }
}

void USeqAct_AIFactory::PostEditChange()
{
    ValidateAITypes();
    SetTheHardReferences();
    USequenceAction::PostEditChange();
}
