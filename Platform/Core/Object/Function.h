// UFunction: what a name resolves to on an object: a bound native, a declared script event (empty body),
// a script handler, or, inside a state, an ignored event.
#pragma once

#include "Platform/Core/Name.h"

class UObject;
class UClass;
struct FFrame;

using FNativeFuncPtr = void (*)(UObject* Context, FFrame& Stack, void* Result);
using FEventThunk = void (*)(UObject* Context, void* Parms);

// Identifies a C++ type across the script boundary without RTTI lookups on the hot path.
struct FScriptType
{
    const char* (*Name)();
};

template <typename T>
inline constexpr FScriptType TScriptType{+[]() -> const char* { return __PRETTY_FUNCTION__; }};

template <typename T>
constexpr const FScriptType* ScriptTypeOf()
{
    return &TScriptType<T>;
}

enum class EFunctionKind : uint8
{
    Native,
    Event,   // declared by a native class; its body is empty until a script class handles it
    Handler, // a script class's body of an event
    Ignored, // a state's "ignores" entry: raising it does nothing
};

struct UFunction
{
    FName Name;
    EFunctionKind Kind = EFunctionKind::Event;
    UClass* Owner = nullptr;
    FNativeFuncPtr Native = nullptr;
    FEventThunk Thunk = nullptr;
    // The event's signature: raising checks that caller and handler agree on it.
    const FScriptType* Signature = nullptr;
};

// Lookup-table entry of a class's natives: "<Class>exec<Native>" and its exec function.
struct FNativeFunctionLookup
{
    const char* Name;
    FNativeFuncPtr Pointer;
};
