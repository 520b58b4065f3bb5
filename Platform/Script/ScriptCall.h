// Calling natives by name, as script does: each argument travels as a typed reference, so a call costs no
// allocation and a wrong type is a fatal error that names the native, never a bad cast.
#pragma once

#include "Platform/Core/Object/Object.h"

#include <array>
#include <span>
#include <type_traits>
#include <utility>

struct FScriptArg
{
    const FScriptType* Type;
    void* Value;
    bool bWritable; // the caller passed a variable that an out parameter may write to
};

// The body of a script foreach loop over an iterator native; returns false when the loop breaks.
class FScriptIterator
{
public:
    template <typename Body>
    FScriptIterator(Body& LoopBody)
        : Context(&LoopBody)
        , Invoke([](void* Ctx) { return static_cast<bool>((*static_cast<Body*>(Ctx))()); })
    {
    }
    bool operator()() const { return Invoke(Context); }

private:
    void* Context;
    bool (*Invoke)(void*);
};

// One native call: its function, its arguments and its result slot.
struct FFrame
{
    const UFunction* Function;
    const UObject* Object;
    std::span<const FScriptArg> Args;
    const FScriptType* ResultType;
    // The loop body of an iterator native; it fills the native's last parameter, whatever its optionals.
    const FScriptIterator* Iterator = nullptr;

    [[noreturn]] void Fail(const char* Problem, int32 Index) const;
};

template <typename T>
FScriptArg MakeScriptArg(T&& Value)
{
    using FValue = std::remove_cvref_t<T>;
    constexpr bool bWritable = std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;
    return FScriptArg{ScriptTypeOf<FValue>(), const_cast<FValue*>(&Value), bWritable};
}

template <typename R, typename... ArgTypes>
R CallNativeWith(const FScriptIterator* Iterator, UObject* Object, FName Name, ArgTypes&&... Args)
{
    check(Object);
    const UFunction* Function = Object->FindFunction(Name);
    if (!Function || Function->Kind != EFunctionKind::Native)
    {
        appErrorf("No native %s in %s", Name, Object->GetFullName());
    }
    const std::array<FScriptArg, sizeof...(ArgTypes)> Packed{MakeScriptArg(std::forward<ArgTypes>(Args))...};
    const FFrame Frame{Function, Object, Packed, std::is_void_v<R> ? nullptr : ScriptTypeOf<R>(), Iterator};
    if constexpr (std::is_void_v<R>)
    {
        Function->Native(Object, const_cast<FFrame&>(Frame), nullptr);
    }
    else
    {
        R Result{};
        Function->Native(Object, const_cast<FFrame&>(Frame), &Result);
        return Result;
    }
}

// Resolves Name on the object (state first, then its class chain) and calls it as a native. Lvalue arguments
// may be written by out parameters; omitted trailing optional parameters take their defaults.
template <typename R = void, typename... ArgTypes>
R CallNative(UObject* Object, FName Name, ArgTypes&&... Args)
{
    return CallNativeWith<R>(nullptr, Object, Name, std::forward<ArgTypes>(Args)...);
}

// Runs an iterator native as a script foreach loop: Body runs once for each item the native yields.
template <typename... ArgTypes>
void CallIteratorNative(UObject* Object, FName Name, const FScriptIterator& Body, ArgTypes&&... Args)
{
    CallNativeWith<void>(&Body, Object, Name, std::forward<ArgTypes>(Args)...);
}
