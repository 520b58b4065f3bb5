/*
 * Holds the registry of linked classes and resolves function names along their super chains. A
 * UClass is constructed with its registration data alone; Link then sets its super and within
 * class, enters it in the registries and runs its start-up callbacks. FindFunction searches state
 * entries before plain ones, binds natives from FNativeLookupMap on demand and caches each result
 * in Resolved. AddFunction has to clear that cache in the class and its registered descendants,
 * since a new entry can change what they resolve to.
 */
#include "Class.h"

#include "Object.h"

#include "Platform/Core/Log.h"

#include <cstring>

namespace
{
// The registries are function-local statics, so they exist as soon as a class links or a table is
// set, even during static initialisation.
std::vector<UClass*>& RegisteredClasses()
{
    static std::vector<UClass*> Classes;
    return Classes;
}

std::unordered_map<FName, UClass*>& ClassesByName()
{
    static std::unordered_map<FName, UClass*> Classes;
    return Classes;
}

std::unordered_map<FName, const FNativeFunctionLookup*>& NativeLookups()
{
    static std::unordered_map<FName, const FNativeFunctionLookup*> Lookups;
    return Lookups;
}

uint64 ResolveKey(FName StateName, FName FunctionName)
{
    // The state goes in the high 32 bits and the function in the low: state 2 and function 7 give
    // 0x0000000200000007. A lookup outside a state has 0 in the high half.
    return (uint64(uint32(StateName.GetIndex())) << 32) | uint32(FunctionName.GetIndex());
}
} // namespace

UClass::UClass(uint32 Size, uint32 InClassFlags, uint32 InCastFlags, const TCHAR* InName, const TCHAR* InPackageName,
               const TCHAR* InConfigName, uint64 InObjectFlags, FInternalConstructor InInternalConstructor,
               FStaticConstructor InStaticConstructor, FStaticInitialize InStaticInitialize, const char* InCppName)
    : PropertiesSize(Size)
    , ClassFlags(InClassFlags)
    , CastFlags(InCastFlags)
    , Name(InName)
    , PackageName(InPackageName)
    , ConfigName(InConfigName)
    , ObjectFlags(InObjectFlags)
    , InternalConstructor(InInternalConstructor)
    , StaticConstructor(InStaticConstructor)
    , StaticInitialize(InStaticInitialize)
    , CppName(InCppName)
{
}

void UClass::Link(UClass* InSuperClass, UClass* InWithinClass)
{
    check(!bLinked);
    // A root class may be passed as its own super. Storing null instead ends every walk up the
    // chain there.
    SuperClass = InSuperClass == this ? nullptr : InSuperClass;
    WithinClass = InWithinClass;
    bLinked = true;
    // Registration comes before the callbacks, so they can already find this class by name.
    RegisteredClasses().push_back(this);
    // emplace keeps the first class linked under a name; FindClass does not return a later one
    // with the same name.
    ClassesByName().emplace(Name, this);
    if (StaticConstructor)
    {
        StaticConstructor(this);
    }
    if (StaticInitialize)
    {
        StaticInitialize();
    }
}

bool UClass::IsChildOf(const UClass* Other) const
{
    for (const UClass* Class = this; Class; Class = Class->SuperClass)
    {
        if (Class == Other)
        {
            return true;
        }
    }
    return false;
}

UObject* UClass::GetDefaultObject()
{
    if (!DefaultObject && !HasAnyClassFlags(CLASS_Abstract))
    {
        // The flag exempts the object from the within-class test, as it has no outer. A class
        // named Pawn gets Default__Pawn.
        DefaultObject =
            StaticConstructObject(this, nullptr, FName(("Default__" + Name.ToUtf8()).c_str()), RF_ClassDefaultObject);
    }
    return DefaultObject;
}

void UClass::AddFunction(FName FunctionName, EFunctionKind Kind, FEventThunk Thunk, const FScriptType* Signature,
                         FName StateName)
{
    // A deque does not move its entries when it grows at the end, so the pointers in Functions,
    // States and Resolved stay valid. Redeclaring a name points the map at the new entry and
    // leaves the old one in storage.
    UFunction& Function = FunctionStorage.emplace_back();
    Function.Name = FunctionName;
    Function.Kind = Kind;
    Function.Owner = this;
    Function.Thunk = Thunk;
    Function.Signature = Signature;
    if (StateName.IsNone())
    {
        Functions[FunctionName] = &Function;
    }
    else
    {
        // Creates the state when it is new, so a handler can come before the state's own
        // declaration.
        UState& State = States[StateName];
        State.Name = StateName;
        State.Functions[FunctionName] = &Function;
    }
    // Declarations are made before play; drop what was resolved before this one, in this class and below.
    for (UClass* Class : RegisteredClasses())
    {
        if (Class->IsChildOf(this))
        {
            Class->Resolved.clear();
        }
    }
    // Needed for a class that is not linked yet, which the loop over registered classes does not
    // reach.
    Resolved.clear();
}

void UClass::AddState(FName StateName)
{
    States[StateName].Name = StateName;
}

bool UClass::HasState(FName StateName) const
{
    for (const UClass* Class = this; Class; Class = Class->SuperClass)
    {
        if (Class->States.contains(StateName))
        {
            return true;
        }
    }
    return false;
}

UFunction* UClass::BindNative(FName FunctionName)
{
    // The table is found by the registered name, while the entries in it are spelled with the C++
    // name.
    const FNativeFunctionLookup* Table = FNativeLookupMap::Find(Name);
    if (!Table)
    {
        return nullptr;
    }
    // The engine composes the entry text from the C++ class name, "exec" and the function name, and compares
    // it exactly, case included.
    const std::string Wanted = CppName + "exec" + FunctionName.ToUtf8();
    for (const FNativeFunctionLookup* Entry = Table; Entry->Name; ++Entry)
    {
        if (std::strcmp(Entry->Name, Wanted.c_str()) == 0)
        {
            UFunction& Function = FunctionStorage.emplace_back();
            Function.Name = FunctionName;
            Function.Kind = EFunctionKind::Native;
            Function.Owner = this;
            Function.Native = Entry->Pointer;
            // Kept beside the declared functions, so later searches find it without scanning the
            // table again.
            Functions[FunctionName] = &Function;
            return &Function;
        }
    }
    return nullptr;
}

const UFunction* UClass::FindOwnFunction(FName FunctionName, FName StateName)
{
    if (!StateName.IsNone())
    {
        const auto State = States.find(StateName);
        if (State != States.end())
        {
            const auto Found = State->second.Functions.find(FunctionName);
            if (Found != State->second.Functions.end())
            {
                return Found->second;
            }
        }
        // Plain functions are not tried here; FindFunction turns to them only after the whole
        // chain has been searched for the state.
        return nullptr;
    }
    const auto Found = Functions.find(FunctionName);
    if (Found != Functions.end())
    {
        return Found->second;
    }
    // Natives come last, so an event or handler declared on this class hides a native of the same
    // name.
    return BindNative(FunctionName);
}

const UFunction* UClass::FindFunction(FName FunctionName, FName StateName)
{
    const uint64 Key = ResolveKey(StateName, FunctionName);
    if (const auto Found = Resolved.find(Key); Found != Resolved.end())
    {
        return Found->second;
    }
    const UFunction* Result = nullptr;
    // A state's own entries come first, from the most derived class up; then the plain class chain.
    if (!StateName.IsNone())
    {
        for (UClass* Class = this; Class && !Result; Class = Class->SuperClass)
        {
            Result = Class->FindOwnFunction(FunctionName, StateName);
        }
    }
    // Runs only when no class has a state entry. With B derived from A, an entry in A's state
    // therefore wins over a plain function of B.
    for (UClass* Class = this; Class && !Result; Class = Class->SuperClass)
    {
        Result = Class->FindOwnFunction(FunctionName, NAME_None);
    }
    Resolved.emplace(Key, Result);
    return Result;
}

void UClass::AddConfigProperty(const FConfigProperty& Property)
{
    ConfigProperties.push_back(Property);
}

const std::vector<UClass*>& UClass::GetRegisteredClasses()
{
    return RegisteredClasses();
}

UClass* UClass::FindClass(FName ClassName)
{
    const auto Found = ClassesByName().find(ClassName);
    return Found == ClassesByName().end() ? nullptr : Found->second;
}

void FNativeLookupMap::Set(FName ClassKey, const FNativeFunctionLookup* Table)
{
    // Set the table before the class's functions are first looked up, as a miss cached by
    // FindFunction is not cleared here. Only the pointer is kept, so the table must stay in place.
    NativeLookups()[ClassKey] = Table;
}

const FNativeFunctionLookup* FNativeLookupMap::Find(FName ClassKey)
{
    const auto Found = NativeLookups().find(ClassKey);
    return Found == NativeLookups().end() ? nullptr : Found->second;
}
