/*
 * Creates, configures and frees objects, and raises events on them. StaticConstructObject
 * allocates zeroed memory of the class's size, passes the new object's identity to the UObject
 * constructor through GPendingObject, then enters the object in a global list. Free empties the
 * object's slot without closing the gap, so the indices of the others hold until FreeAll clears
 * the list. Functions are looked up through the class with the object's current state, which
 * GotoState changes.
 */
#include "Object.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Memory.h"

#include <cstring>
#include <vector>

namespace
{
// Never destroyed: objects that nothing freed before the program ends stay reachable through it to the end.
std::vector<UObject*>& ObjectList()
{
    static auto* Objects = new std::vector<UObject*>;
    return *Objects;
}

// Handed from StaticConstructObject to the UObject constructor of the object being made.
thread_local const FObjectInitializer* GPendingObject = nullptr;

FName MakeUniqueName(UClass* Class)
{
    static std::unordered_map<FName, int32> Counters;
    // Numbers run from 0 for each class: the first unnamed objects of a class Pawn are Pawn_0 and
    // Pawn_1.
    const int32 Number = Counters[Class->GetFName()]++;
    return FName((Class->GetFName().ToUtf8() + "_" + std::to_string(Number)).c_str());
}
} // namespace

UObject::UObject()
{
    if (!GPendingObject)
    {
        appErrorf("Objects are made by StaticConstructObject");
    }
    Class = GPendingObject->Class;
    Outer = GPendingObject->Outer;
    Name = GPendingObject->Name;
    ObjectFlags = GPendingObject->Flags;
    // Cleared as soon as it is used, so a derived constructor can make further objects through
    // StaticConstructObject, while a UObject constructed directly still hits the error above.
    GPendingObject = nullptr;
}

UObject::~UObject()
{
    ConditionalDestroy();
}

void UObject::operator delete(void* Memory)
{
    // The memory came from appMalloc, so it must go back the same way for the allocation counts to
    // balance.
    appFree(Memory);
}

FString UObject::GetPathName() const
{
    // Recurses to the outermost object first, so an object A inside B gives "B.A".
    FString Path = Outer ? Outer->GetPathName() + u"." : FString();
    return Path + GetName();
}

FString UObject::GetFullName() const
{
    return Class->GetName() + u" " + GetPathName();
}

bool UObject::IsA(const UClass* SomeClass) const
{
    return Class && Class->IsChildOf(SomeClass);
}

void UObject::ConditionalDestroy()
{
    if (!HasAnyFlags(RF_Destroyed))
    {
        // Set before the call, so that FinishDestroy is not run a second time if it leads back
        // here.
        SetFlags(RF_Destroyed);
        FinishDestroy();
    }
}

void UObject::MarkPendingKill()
{
    SetFlags(RF_PendingKill);
}

const UFunction* UObject::FindFunction(FName FunctionName) const
{
    return Class->FindFunction(FunctionName, StateName);
}

const UFunction* UObject::FindFunctionChecked(FName FunctionName) const
{
    const UFunction* Function = FindFunction(FunctionName);
    if (!Function)
    {
        appErrorf("Failed to find function %s in %s", FunctionName, GetFullName());
    }
    return Function;
}

void UObject::ProcessEvent(const UFunction* Function, void* Parms)
{
    // Only script handlers run. A null function, an unhandled event, an ignored entry and a native
    // all pass without effect.
    if (Function && Function->Kind == EFunctionKind::Handler && Function->Thunk)
    {
        Function->Thunk(this, Parms);
    }
}

bool UObject::GotoState(FName NewState)
{
    // NAME_None is accepted without a test, as it means leaving the current state for none.
    if (!NewState.IsNone() && !Class->HasState(NewState))
    {
        VLog(NAME_Warning, "%s: no state %s", GetFullName(), NewState);
        return false;
    }
    // Going to the current state again succeeds without running EndState or BeginState.
    if (NewState == StateName)
    {
        return true;
    }
    // EndState and BeginState take no parameters; a handler of either is optional.
    if (const UFunction* End = FindFunction(NAME_EndState))
    {
        ProcessEvent(End, nullptr);
    }
    // Lookup depends on StateName, so EndState has to be resolved before this line, in the old
    // state, and BeginState after it, in the new one.
    StateName = NewState;
    if (const UFunction* Begin = FindFunction(NAME_BeginState))
    {
        ProcessEvent(Begin, nullptr);
    }
    return true;
}

void UObject::LoadConfig()
{
    const FString Section = Class->GetPackageName() + u"." + Class->GetName();
    for (UClass* Owner = Class; Owner; Owner = Owner->GetSuperClass())
    {
        const FString OwnerSection = Owner->GetPackageName() + u"." + Owner->GetName();
        for (const FConfigProperty& Property : Owner->GetConfigProperties())
        {
            // A subclass's own section wins over the section of the class that declares the property.
            const FString Key = Property.Name.ToString();
            // For properties that the object's own class declares, both sections are the same, so
            // the second read is skipped. Both reads use the config name of the object's class,
            // not the owner's.
            if (!Property.Load(this, Section, Key, Class->GetConfigName()) && Owner != Class)
            {
                Property.Load(this, OwnerSection, Key, Class->GetConfigName());
            }
        }
    }
}

UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name, uint64 Flags)
{
    if (!Class)
    {
        VLog(NAME_Warning, "StaticConstructObject: no class");
        return nullptr;
    }
    if (Class->HasAnyClassFlags(CLASS_Abstract))
    {
        VLog(NAME_Warning, "Can't create object of class %s: it is abstract", Class->GetName());
        return nullptr;
    }
    UClass* Within = Class->GetWithinClass();
    // A within class of UObject itself sets no limit, and default objects are exempt because they
    // are made without an outer.
    if (Within && Within != UObject::StaticClass() && !(Flags & RF_ClassDefaultObject) &&
        !(Outer && Outer->IsA(Within)))
    {
        VLog(NAME_Warning, "Can't create object of class %s in %s: its outer must be a %s", Class->GetName(),
             Outer ? Outer->GetFullName() : FString(u"None"), Within->GetName());
        return nullptr;
    }
    if (Name.IsNone())
    {
        Name = MakeUniqueName(Class);
    }
    // The registered size must cover the whole C++ object, which the internal constructor builds
    // in this block.
    void* Memory = appMalloc(Class->GetPropertiesSize());
    std::memset(Memory, 0, Class->GetPropertiesSize());
    const FObjectInitializer Initializer{Class, Outer, Name, Flags};
    GPendingObject = &Initializer;
    Class->GetInternalConstructor()(Memory);
    GPendingObject = nullptr;
    // The raw address is taken as a UObject without adjustment, so the UObject part must lie at
    // the very start of each class.
    UObject* Object = static_cast<UObject*>(Memory);
    // The object is listed only once constructed. Objects that its constructor makes are therefore
    // listed first and get lower indices.
    Object->Index = static_cast<int32>(ObjectList().size());
    ObjectList().push_back(Object);
    return Object;
}

int32 FObjectRegistry::Num()
{
    return static_cast<int32>(ObjectList().size());
}

UObject* FObjectRegistry::At(int32 Index)
{
    return (Index >= 0 && Index < Num()) ? ObjectList()[static_cast<std::size_t>(Index)] : nullptr;
}

void FObjectRegistry::Free(UObject* Object)
{
    // Only an object that still holds its own slot is freed. Its memory must still be allocated,
    // as the index is read from it.
    if (!Object || At(Object->GetIndex()) != Object)
    {
        return;
    }
    // Emptied before the shutdown runs, so At no longer returns the object and a nested Free of it
    // does nothing.
    ObjectList()[static_cast<std::size_t>(Object->GetIndex())] = nullptr;
    if (Object->IsTemplate())
    {
        // Otherwise the class would go on handing out a pointer to freed memory.
        Object->GetClass()->ForgetDefaultObject(Object);
    }
    Object->ConditionalDestroy();
    delete Object;
}

void FObjectRegistry::FreeAll()
{
    // Every object's shutdown runs before any memory goes, so a shutdown may still look at the objects it
    // refers to, whichever order they were made in.
    for (int32 Index = Num() - 1; Index >= 0; --Index)
    {
        if (UObject* Object = At(Index))
        {
            Object->ConditionalDestroy();
        }
    }
    for (int32 Index = Num() - 1; Index >= 0; --Index)
    {
        // Objects shut down in the first pass carry RF_Destroyed, so this pass does not repeat
        // their shutdown.
        Free(At(Index));
    }
    ObjectList().clear();
}
