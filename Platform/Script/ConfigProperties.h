// Configurable properties: members read by UObject::LoadConfig from the class's section of its file.
//
//   CONFIG_PROPERTIES(UVNNetDriver, CONFIG(ConnectionTimeout), CONFIG(ReconnectionDelay))
#pragma once

#include "Platform/Core/Config.h"
#include "Platform/Core/Object/Object.h"

#include <initializer_list>

bool ReadConfigValue(const FString& Section, const FString& Key, int32& Value, const FString& File);
bool ReadConfigValue(const FString& Section, const FString& Key, float& Value, const FString& File);
bool ReadConfigValue(const FString& Section, const FString& Key, bool& Value, const FString& File);
bool ReadConfigValue(const FString& Section, const FString& Key, FString& Value, const FString& File);
bool ReadConfigValue(const FString& Section, const FString& Key, FName& Value, const FString& File);
bool ReadConfigValue(const FString& Section, const FString& Key, TArray<FString>& Value, const FString& File);

// Splits a pointer-to-member type into its class and value type. The primary template stays
// undefined, so a static member, whose address is a plain pointer, fails to compile.
template <typename T>
struct TMemberObject;
template <typename C, typename V>
struct TMemberObject<V C::*>
{
    using Class = C;
    using Value = V;
};

// Each member gets its own instantiation, whose Load is a plain function that a table row can
// point to. The member's type picks the ReadConfigValue overload: an int32 member ends in GetInt,
// an FName member in GetString. The overloads take non-const references, so a uint8 member does
// not bind to the int32 one and fails to compile.
template <auto Member>
struct TConfigLoader
{
    using FClass = typename TMemberObject<decltype(Member)>::Class;
    static bool Load(UObject* Object, const FString& Section, const FString& Key, const FString& File)
    {
        // The cast is unchecked, so Object must really be an FClass. For an inherited member
        // FClass is the base that declares it.
        return ReadConfigValue(Section, Key, static_cast<FClass*>(Object)->*Member, File);
    }
};

// Exists for its constructor's side effect; the object itself keeps nothing.
struct FConfigPropertyTable
{
    FConfigPropertyTable(FClassDeclarations& Declarations, std::initializer_list<FConfigProperty> Properties)
    {
        for (const FConfigProperty& Property : Properties)
        {
            Declarations.Add(Property);
        }
    }
};

// Needs an Owner alias in scope, which CONFIG_PROPERTIES supplies. The member's spelling becomes
// the property's name, so renaming the member renames the property too.
#define CONFIG(Member)                                                                                                 \
    FConfigProperty                                                                                                    \
    {                                                                                                                  \
        FName(#Member), &TConfigLoader<&Owner::Member>::Load                                                           \
    }

// The static member registers the rows during static initialisation. Use it in a .cpp: in a
// header, every including file would add the rows again. TClass is pasted into the struct's name,
// so it must be a plain identifier without a scope.
#define CONFIG_PROPERTIES(TClass, ...)                                                                                 \
    namespace                                                                                                          \
    {                                                                                                                  \
    struct TClass##ConfigProperties                                                                                    \
    {                                                                                                                  \
        using Owner = TClass;                                                                                          \
        static inline const FConfigPropertyTable Table{Owner::StaticClassDeclarations(), {__VA_ARGS__}};               \
    };                                                                                                                 \
    }
