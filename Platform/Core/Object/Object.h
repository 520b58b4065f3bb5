// UObject: the base of every engine object. Objects belong to the object system: they are made by
// StaticConstructObject, live in the object list and are freed only by the system (at shutdown, or when
// their world is torn down), so a plain pointer to one never dangles in play.
#pragma once

#include "Class.h"
#include "Declarations.h"

#include "Platform/Core/Error.h"

#include <new>
#include <type_traits>

class UObject;

template <typename... Within>
struct TWithinClass
{
    using Type = UObject;
};
template <typename Within>
struct TWithinClass<Within>
{
    using Type = Within;
};

// Registration data that a class declaration carries into its StaticClass accessor.
struct FClassRegistration
{
    const char* CppName;
    const TCHAR* Package;
    uint32 Flags;
    const TCHAR* Config;
};

// Declares a native class with its registration data, in the class body:
//   NATIVE_CLASS(UUVNTcpLinkClient, UUVNTcpLink, VantorGame, CLASS_Transient, Engine)
//   NATIVE_CLASS(UUVNCheatManager, UGameCheatManager, VantorGame, CLASS_Config, Game, AUVNPlayerController)
// The optional last argument is the within class. Gives StaticClass, GetPrivateStaticClass,
// InitializePrivateStaticClass and the internal constructor; Super and ThisClass name the two classes.
#define NATIVE_CLASS(TClass, TSuperClass, TPackage, TFlags, TConfig, ...)                                              \
public:                                                                                                                \
    using ThisClass = TClass;                                                                                          \
    using Super = TSuperClass;                                                                                         \
    using WithinClass = TWithinClass<__VA_ARGS__>::Type;                                                               \
    static constexpr FClassRegistration StaticRegistration{#TClass, TEXT(#TPackage), TFlags, TEXT(#TConfig)};          \
    static UClass* StaticClass()                                                                                       \
    {                                                                                                                  \
        return TClassAccessor<ThisClass>::StaticClass();                                                               \
    }                                                                                                                  \
    static UClass* GetPrivateStaticClass(const TCHAR* Package)                                                         \
    {                                                                                                                  \
        return TClassAccessor<ThisClass>::GetPrivateStaticClass(Package);                                              \
    }                                                                                                                  \
    static void InitializePrivateStaticClass()                                                                         \
    {                                                                                                                  \
        TClassAccessor<ThisClass>::InitializePrivateStaticClass();                                                     \
    }                                                                                                                  \
    static void InternalConstructor(void* Memory)                                                                      \
    {                                                                                                                  \
        TClassAccessor<ThisClass>::InternalConstructor(Memory);                                                        \
    }                                                                                                                  \
    static inline UClass* PrivateStaticClass = nullptr;                                                                \
    static FClassDeclarations& StaticClassDeclarations()                                                               \
    {                                                                                                                  \
        static FClassDeclarations Declarations;                                                                        \
        return Declarations;                                                                                           \
    }                                                                                                                  \
    /* Defined by NATIVES() for a class that has natives. */                                                           \
    static const FNativeFunctionLookup* StaticNatives();                                                               \
                                                                                                                       \
private:

// Set-up functions a class may declare: static void StaticConstructor(UClass*); static void StaticInitialize().
template <typename T>
concept HasStaticConstructor = requires(UClass* Class) { T::StaticConstructor(Class); };
template <typename T>
concept HasStaticInitialize = requires { T::StaticInitialize(); };

template <typename T>
struct TClassAccessor
{
    static UClass* StaticClass()
    {
        if (T::PrivateStaticClass)
        {
            return T::PrivateStaticClass;
        }
        T::PrivateStaticClass = T::GetPrivateStaticClass(T::StaticRegistration.Package);
        if (!T::PrivateStaticClass)
        {
            // Fatal like every other allocation; a class is never null for its callers.
            appErrorf("Out of memory creating class %s", T::StaticRegistration.CppName);
        }
        T::InitializePrivateStaticClass();
        return T::PrivateStaticClass;
    }

    static UClass* GetPrivateStaticClass(const TCHAR* Package)
    {
        void* Memory = ::operator new(sizeof(UClass), std::align_val_t(8), std::nothrow);
        if (!Memory)
        {
            return nullptr;
        }
        FStaticConstructor Constructor = nullptr;
        FStaticInitialize Initialize = nullptr;
        if constexpr (HasStaticConstructor<T>)
        {
            Constructor = &T::StaticConstructor;
        }
        if constexpr (HasStaticInitialize<T>)
        {
            Initialize = &T::StaticInitialize;
        }
        const FClassRegistration& Registration = T::StaticRegistration;
        // The registered name is the class name without its prefix letter.
        const FString RegisteredName = FString::FromUtf8(Registration.CppName + 1);
        return new (Memory)
            UClass(sizeof(T), Registration.Flags, 0, *RegisteredName, Package, Registration.Config,
                   RF_NativeClassObject, &T::InternalConstructor, Constructor, Initialize, Registration.CppName);
    }

    static void InitializePrivateStaticClass()
    {
        UClass* Within = T::WithinClass::StaticClass();
        UClass* Super = std::is_same_v<typename T::Super, T> ? nullptr : T::Super::StaticClass();
        T::StaticClassDeclarations().Apply(T::PrivateStaticClass);
        T::PrivateStaticClass->Link(Super, Within);
    }

    static void InternalConstructor(void* Memory)
    {
        if constexpr (!std::is_abstract_v<T>)
        {
            if (Memory)
            {
                new (Memory) T();
            }
        }
    }
};

struct FObjectInitializer
{
    UClass* Class;
    UObject* Outer;
    FName Name;
    uint64 Flags;
};

class UObject
{
    NATIVE_CLASS(UObject, UObject, Core, 0x0, Engine)

public:
    UObject();
    virtual ~UObject();
    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;

    // Objects live in memory that the object system allocated; only it creates and frees them.
    static void* operator new(std::size_t, void* Memory) noexcept { return Memory; }
    static void operator delete(void* Memory);

    UClass* GetClass() const { return Class; }
    UObject* GetOuter() const { return Outer; }
    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    // Outer names joined by '.', from the outermost.
    FString GetPathName() const;
    // "ClassName Path.Name".
    FString GetFullName() const;
    int32 GetIndex() const { return Index; }
    bool HasAnyFlags(uint64 Flags) const { return (ObjectFlags & Flags) != 0; }
    void SetFlags(uint64 Flags) { ObjectFlags |= Flags; }
    bool IsPendingKill() const { return HasAnyFlags(RF_PendingKill); }
    bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject); }

    bool IsA(const UClass* SomeClass) const;
    template <typename T>
    bool IsA() const
    {
        return IsA(T::StaticClass());
    }

    // The engine's per-object shutdown, once: later calls do nothing.
    void ConditionalDestroy();
    // Marks the object destroyed in play; it stays allocated until the system frees it.
    void MarkPendingKill();

    // Script functions resolved on the object, inside its current state first.
    const UFunction* FindFunction(FName FunctionName) const;
    // As FindFunction; stops the program with "Failed to find function %s in %s" when nothing has the name.
    const UFunction* FindFunctionChecked(FName FunctionName) const;
    // The engine's script-event call.
    void ProcessEvent(const UFunction* Function, void* Parms);

    // Raised on entering and leaving a state; script classes may handle them.
    using EventSignature_BeginState = void();
    using EventSignature_EndState = void();

    // Enters a state of the class (NAME_None leaves every state); raises EndState and BeginState where a
    // script class handles them. An unknown state is refused with a log line.
    bool GotoState(FName NewState);

    // Reads the class's configurable properties from section "<Package>.<Class>" of its configuration file.
    void LoadConfig();

protected:
    // The per-object shutdown hook, run once by ConditionalDestroy.
    virtual void FinishDestroy() {}

private:
    friend UObject* StaticConstructObject(UClass*, UObject*, FName, uint64);

    UClass* Class;
    UObject* Outer;
    FName Name;
    int32 Index = -1;
    uint64 ObjectFlags;
    FName StateName;
};

// Makes an object of Class in Outer. Fails with a log line, returning null, for a missing or abstract class
// and for an outer that is not of the class's within class.
UObject* StaticConstructObject(UClass* Class, UObject* Outer = nullptr, FName Name = NAME_None, uint64 Flags = 0);

template <typename T>
T* ConstructObject(UClass* Class, UObject* Outer = nullptr, FName Name = NAME_None, uint64 Flags = 0)
{
    check(!Class || Class->IsChildOf(T::StaticClass()));
    return static_cast<T*>(StaticConstructObject(Class, Outer, Name, Flags));
}

template <typename T>
T* ConstructObject(UObject* Outer = nullptr, FName Name = NAME_None, uint64 Flags = 0)
{
    return static_cast<T*>(StaticConstructObject(T::StaticClass(), Outer, Name, Flags));
}

// The type test: the object when T is its class or one of its super classes, else null.
template <typename T>
T* Cast(UObject* Object)
{
    if (!Object)
    {
        return nullptr;
    }
    UClass* TargetClass = T::StaticClass();
    if (!TargetClass)
    {
        return static_cast<T*>(Object);
    }
    for (const UClass* Class = Object->GetClass(); Class; Class = Class->GetSuperClass())
    {
        if (Class == TargetClass)
        {
            return static_cast<T*>(Object);
        }
    }
    return nullptr;
}

// The checked cast: the object when it is of class T or a subclass; a null or foreign object is a fatal error
// "Cast of %s to %s failed" naming the object (or NULL) and the class.
template <typename T>
T* CastChecked(UObject* Object)
{
    T* Result = Cast<T>(Object);
    if (!Result)
    {
        appErrorf("Cast of %s to %s failed", Object ? Object->GetFullName() : FString(u"NULL"),
                  T::StaticClass()->GetName());
    }
    return Result;
}

template <typename T>
const T* Cast(const UObject* Object)
{
    return Cast<T>(const_cast<UObject*>(Object));
}

// The object list, in creation order, destroyed objects included (null where one was freed).
class FObjectRegistry
{
public:
    static int32 Num();
    static UObject* At(int32 Index);
    // Frees one object: per-object shutdown, destructor, memory.
    static void Free(UObject* Object);
    // Frees every object, the newest first. Run at engine exit.
    static void FreeAll();
};

// Walks the live objects of a class, skipping destroyed ones; objects made during the walk are visited too.
template <typename T = UObject>
class TObjectIterator
{
public:
    TObjectIterator() { Advance(); }
    explicit operator bool() const { return Current != nullptr; }
    T* operator*() const { return Current; }
    T* operator->() const { return Current; }
    TObjectIterator& operator++()
    {
        Advance();
        return *this;
    }

private:
    void Advance()
    {
        Current = nullptr;
        while (++Position < FObjectRegistry::Num())
        {
            UObject* Object = FObjectRegistry::At(Position);
            if (Object && !Object->IsPendingKill() && !Object->IsTemplate() && Object->IsA<T>())
            {
                Current = static_cast<T*>(Object);
                return;
            }
        }
    }
    int32 Position = -1;
    T* Current = nullptr;
};

inline std::string LogArg(const UObject* Object)
{
    return Object ? Object->GetName().ToUtf8() : std::string("None");
}
