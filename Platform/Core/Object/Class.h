// UClass: the class object of a native or script class, with its registration data, its super and within
// classes, its default object, its script functions and states, and its configurable properties.
#pragma once

#include "Function.h"

#include "Platform/Core/Containers/String.h"
#include "Platform/Core/Name.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

class UObject;

enum EClassFlags : uint32
{
    CLASS_Abstract = 0x00000001,          // no object of the class itself is created
    CLASS_Config = 0x00000004,            // has properties read from its configuration file
    CLASS_Transient = 0x00000008,         // its objects are never saved
    CLASS_NativeReplication = 0x00000800, // replicates its properties natively
    CLASS_Intrinsic = 0x10000000,         // declared in native code alone, with no script class
};

enum EObjectFlags : uint64
{
    RF_Transient = 0x0001,
    RF_Native = 0x0002,
    RF_ClassDefaultObject = 0x0004,
    RF_PendingKill = 0x0008, // destroyed in play: skipped by every walk, freed at shutdown
    RF_Destroyed = 0x0010,   // its per-object shutdown has run
};

// The standard flags of a native class object.
constexpr uint64 RF_NativeClassObject = RF_Native | RF_Transient;

using FInternalConstructor = void (*)(void* Memory);
using FStaticConstructor = void (*)(UClass* Class);
using FStaticInitialize = void (*)();

// A configurable property of a class: its key and the reader that fills it from one section of a file.
struct FConfigProperty
{
    FName Name;
    bool (*Load)(UObject* Object, const FString& Section, const FString& Key, const FString& ConfigName);
};

struct UState
{
    FName Name;
    std::unordered_map<FName, UFunction*> Functions;
};

class UClass
{
public:
    UClass(uint32 Size, uint32 ClassFlags, uint32 CastFlags, const TCHAR* Name, const TCHAR* PackageName,
           const TCHAR* ConfigName, uint64 ObjectFlags, FInternalConstructor InternalConstructor,
           FStaticConstructor StaticConstructor, FStaticInitialize StaticInitialize, const char* CppName);
    UClass(const UClass&) = delete;
    UClass& operator=(const UClass&) = delete;

    // The engine's class-link step: records super and within class and joins the class to the registry.
    void Link(UClass* SuperClass, UClass* WithinClass);

    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    const char* GetCppName() const { return CppName.c_str(); }
    const FString& GetPackageName() const { return PackageName; }
    const FString& GetConfigName() const { return ConfigName; }
    uint32 GetClassFlags() const { return ClassFlags; }
    uint32 GetCastFlags() const { return CastFlags; }
    uint64 GetObjectFlags() const { return ObjectFlags; }
    uint32 GetPropertiesSize() const { return PropertiesSize; }
    bool HasAnyClassFlags(uint32 Flags) const { return (ClassFlags & Flags) != 0; }
    UClass* GetSuperClass() const { return SuperClass; }
    UClass* GetWithinClass() const { return WithinClass; }
    FInternalConstructor GetInternalConstructor() const { return InternalConstructor; }
    bool IsChildOf(const UClass* Other) const;

    // The class default object, made on first request; holds the class's defaults for readers.
    UObject* GetDefaultObject();
    // Called when the object system frees the default object; the next request makes a new one.
    void ForgetDefaultObject(const UObject* Object)
    {
        if (DefaultObject == Object)
        {
            DefaultObject = nullptr;
        }
    }

    // Resolves a name on the class chain, inside State first when one is given; null when nothing has it.
    // Natives are bound here: the text "<CppName>exec<Name>" is looked up in the class's registered table.
    const UFunction* FindFunction(FName FunctionName, FName StateName = NAME_None);

    // Declarations made by the script boundary (events, handlers, state entries).
    void AddFunction(FName FunctionName, EFunctionKind Kind, FEventThunk Thunk, const FScriptType* Signature,
                     FName StateName = NAME_None);
    void AddState(FName StateName);
    bool HasState(FName StateName) const;

    void AddConfigProperty(const FConfigProperty& Property);
    const std::vector<FConfigProperty>& GetConfigProperties() const { return ConfigProperties; }

    // Every linked class, in the order of registration.
    static const std::vector<UClass*>& GetRegisteredClasses();
    static UClass* FindClass(FName Name);

private:
    const UFunction* FindOwnFunction(FName FunctionName, FName StateName);
    UFunction* BindNative(FName FunctionName);

    uint32 PropertiesSize;
    uint32 ClassFlags;
    uint32 CastFlags;
    FName Name;
    FString PackageName;
    FString ConfigName;
    uint64 ObjectFlags;
    FInternalConstructor InternalConstructor;
    FStaticConstructor StaticConstructor;
    FStaticInitialize StaticInitialize;
    std::string CppName;
    UClass* SuperClass = nullptr;
    UClass* WithinClass = nullptr;
    UObject* DefaultObject = nullptr;
    bool bLinked = false;

    std::deque<UFunction> FunctionStorage;
    std::unordered_map<FName, UFunction*> Functions;
    std::unordered_map<FName, UState> States;
    // Resolved (state, name) pairs of the whole chain, misses included, so a lookup is one probe.
    std::unordered_map<uint64, const UFunction*> Resolved;
    std::vector<FConfigProperty> ConfigProperties;
};

// The engine's native-lookup map: class key (registered name) to a null-terminated table.
class FNativeLookupMap
{
public:
    static void Set(FName ClassKey, const FNativeFunctionLookup* Table);
    static const FNativeFunctionLookup* Find(FName ClassKey);
};
