// Script events. A native class declares each event it raises in one line of its body:
//
//   SCRIPT_EVENT(LogoutAns, void(int32 Code))
//   SCRIPT_EVENT(GetAimLocation, FVector(const FVector& StartLoc, AActor* OutTarget))
//
// which gives eventLogoutAns(...), raised by name, and declares the event on the class with an empty body.
// A script class gives bodies in a table of its .cpp, one row per handler; a handler's signature must be the
// event's, and a state's rows mask the class's own while the object is in that state:
//
//   SCRIPT_HANDLERS(UScriptLobbyLink,
//       HANDLE(LogoutAns),
//       STATE(InRoom, HANDLE(StartGameAns), IGNORES(JoinRoomAns)))
//
// Raising fills a parameter block in declaration order (references to the caller's values, so out parameters
// are read back by the caller and nothing is copied or allocated), zeroes the result and calls the engine's
// script-event call.
#pragma once

#include "Platform/Core/Object/Object.h"

#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

template <typename R>
struct TResultSlot
{
    R Value{};
};
template <>
struct TResultSlot<void>
{
};

template <typename Signature>
struct TEventParms;
template <typename R, typename... P>
struct TEventParms<R(P...)>
{
    std::tuple<std::remove_reference_t<P>*...> Args;
    TResultSlot<R> Result;
};

template <typename Signature>
struct TScriptEvent;
template <typename R, typename... P>
struct TScriptEvent<R(P...)>
{
    static R Raise(UObject* Object, FName Name, P... Args)
    {
        const UFunction* Function = Object->FindFunctionChecked(Name);
        if (Function->Kind == EFunctionKind::Native)
        {
            appErrorf("%s in %s is a native, not an event", Name, Object->GetFullName());
        }
        if (Function->Kind != EFunctionKind::Handler)
        {
            return R();
        }
        if (Function->Signature != ScriptTypeOf<R(P...)>())
        {
            appErrorf("Event %s in %s is handled with another signature", Name, Object->GetFullName());
        }
        TEventParms<R(P...)> Parms{{&Args...}, {}};
        Object->ProcessEvent(Function, &Parms);
        if constexpr (!std::is_void_v<R>)
        {
            return std::move(Parms.Result.Value);
        }
    }
};

// The class a handler belongs to: a member function's, or a free function's first parameter, which is the
// object the event is raised on (a script part of a native class that has no script subclass).
template <typename T>
struct TMemberFunctionClass;
template <typename C, typename R, typename... P>
struct TMemberFunctionClass<R (C::*)(P...)>
{
    using Type = C;
};
template <typename C, typename R, typename... P>
struct TMemberFunctionClass<R (*)(C&, P...)>
{
    using Type = C;
};

template <auto Method, typename FClass, typename... ArgTypes>
decltype(auto) InvokeHandler(FClass* Self, ArgTypes&... Args)
{
    if constexpr (std::is_member_function_pointer_v<decltype(Method)>)
    {
        return (Self->*Method)(Args...);
    }
    else
    {
        return Method(*Self, Args...);
    }
}

template <typename Signature, auto Method>
struct THandlerThunk;
template <typename R, typename... P, auto Method>
struct THandlerThunk<R(P...), Method>
{
    using FClass = typename TMemberFunctionClass<decltype(Method)>::Type;
    static_assert(std::is_member_function_pointer_v<decltype(Method)>
                      ? std::is_invocable_r_v<R, decltype(Method), FClass*, P...>
                      : std::is_invocable_r_v<R, decltype(Method), FClass&, P...>,
                  "the handler's parameters are not the event's");

    static void Invoke(UObject* Object, void* RawParms)
    {
        FClass* Self = static_cast<FClass*>(Object);
        if constexpr (sizeof...(P) == 0 && std::is_void_v<R>)
        {
            InvokeHandler<Method>(Self);
        }
        else
        {
            auto& Parms = *static_cast<TEventParms<R(P...)>*>(RawParms);
            std::apply(
                [&](auto*... Values)
                {
                    if constexpr (std::is_void_v<R>)
                    {
                        InvokeHandler<Method>(Self, *Values...);
                    }
                    else
                    {
                        Parms.Result.Value = InvokeHandler<Method>(Self, *Values...);
                    }
                },
                Parms.Args);
        }
    }
};

// Registers a native class's declaration of an event during static initialisation.
struct FEventDeclaration
{
    FEventDeclaration(FClassDeclarations& Declarations, const char* InName, const FScriptType* Signature)
        : Name(InName)
    {
        Declarations.Add({FFunctionDeclaration::EKind::Event, InName, nullptr, nullptr, Signature});
    }
    FName Name;
};

#define SCRIPT_EVENT(EventName, ...)                                                                                   \
    using EventSignature_##EventName = __VA_ARGS__;                                                                    \
    static inline const FEventDeclaration EventDeclaration_##EventName{ThisClass::StaticClassDeclarations(),           \
                                                                       #EventName, ScriptTypeOf<__VA_ARGS__>()};       \
    template <typename... ArgTypes>                                                                                    \
    decltype(auto) event##EventName(ArgTypes&&... Args)                                                                \
    {                                                                                                                  \
        return TScriptEvent<__VA_ARGS__>::Raise(this, EventDeclaration_##EventName.Name,                               \
                                                std::forward<ArgTypes>(Args)...);                                      \
    }

// One row of a script class's handler table.
struct FHandlerRow
{
    FFunctionDeclaration Declaration;
    std::vector<FHandlerRow> StateRows;

    template <auto Method, typename Signature>
    static FHandlerRow Handler(const char* Name)
    {
        return {{FFunctionDeclaration::EKind::Handler, Name, nullptr, &THandlerThunk<Signature, Method>::Invoke,
                 ScriptTypeOf<Signature>()},
                {}};
    }
    static FHandlerRow Ignores(const char* Name)
    {
        return {{FFunctionDeclaration::EKind::Ignored, Name, nullptr, nullptr, nullptr}, {}};
    }
    static FHandlerRow State(const char* Name, std::initializer_list<FHandlerRow> Rows)
    {
        return {{FFunctionDeclaration::EKind::State, Name, nullptr, nullptr, nullptr}, Rows};
    }
};

struct FScriptHandlerTable
{
    FScriptHandlerTable(FClassDeclarations& Declarations, std::initializer_list<FHandlerRow> Rows);
};

#define HANDLE(EventName)                                                                                              \
    FHandlerRow::Handler<&Owner::EventName, typename Owner::EventSignature_##EventName>(#EventName)
// A handler under another method name, where the event's name is taken by a native virtual: HANDLE_AS(Tick, OnTick).
#define HANDLE_AS(EventName, Method)                                                                                   \
    FHandlerRow::Handler<&Owner::Method, typename Owner::EventSignature_##EventName>(#EventName)
// A handler that is a free function of the object and the event's parameters, for the script part of a native
// class that script gives bodies without subclassing it: HANDLE_FN(OnLogin, ChatOnLogin).
#define HANDLE_FN(EventName, Function)                                                                                 \
    FHandlerRow::Handler<&Function, typename Owner::EventSignature_##EventName>(#EventName)
#define IGNORES(EventName) FHandlerRow::Ignores(#EventName)
#define STATE(StateName, ...) FHandlerRow::State(#StateName, {__VA_ARGS__})

#define SCRIPT_HANDLERS(TClass, ...)                                                                                   \
    namespace                                                                                                          \
    {                                                                                                                  \
    struct TClass##ScriptHandlers                                                                                      \
    {                                                                                                                  \
        using Owner = TClass;                                                                                          \
        static inline const FScriptHandlerTable Table{Owner::StaticClassDeclarations(), {__VA_ARGS__}};                \
    };                                                                                                                 \
    }
