// Event maps of control containers: one row per event, naming the handler; the row unpacks the event's
// automation arguments into the handler's parameter types. An event whose arguments do not fit the
// handler (count or kind) is not delivered.
#pragma once

#include "AnsiText.h"
#include "Com.h"
#include "Variant.h"

#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Launcher
{
template <class Owner>
struct TEventEntry
{
    UINT ControlId;
    DISPID Event;
    bool (*Invoke)(Owner& Target, const DISPPARAMS& Params);
};

namespace EventArguments
{
template <class T>
struct TArgument;

template <>
struct TArgument<std::string>
{
    static std::optional<std::string> From(VARIANTARG& Value)
    {
        const VARIANT* Resolved = ResolveVariant(&Value);
        if (!Resolved)
        {
            return std::nullopt;
        }
        if (V_VT(Resolved) == VT_BSTR)
        {
            return ToAnsi(V_BSTR(Resolved));
        }
        return (V_VT(Resolved) == VT_EMPTY || V_VT(Resolved) == VT_NULL) ? std::optional<std::string>(std::string())
                                                                         : std::nullopt;
    }
};

template <>
struct TArgument<LONG>
{
    static std::optional<LONG> From(VARIANTARG& Value)
    {
        const VARIANT* Resolved = ResolveVariant(&Value);
        VARIANT Converted;
        ::VariantInit(&Converted);
        if (!Resolved || FAILED(::VariantChangeType(&Converted, const_cast<VARIANT*>(Resolved), 0, VT_I4)))
        {
            return std::nullopt;
        }
        return V_I4(&Converted);
    }
};

// BOOL is the Win32 int: the event's 16-bit boolean, as TRUE or FALSE.
template <>
struct TArgument<int>
{
    static std::optional<int> From(VARIANTARG& Value)
    {
        const VARIANT* Resolved = ResolveVariant(&Value);
        VARIANT Converted;
        ::VariantInit(&Converted);
        if (!Resolved || FAILED(::VariantChangeType(&Converted, const_cast<VARIANT*>(Resolved), 0, VT_BOOL)))
        {
            return std::nullopt;
        }
        return V_BOOL(&Converted) != VARIANT_FALSE ? TRUE : FALSE;
    }
};

template <class T, VARTYPE Kind>
std::optional<T*> Reference(VARIANTARG& Value, T* Pointer)
{
    return (V_VT(&Value) == (VT_BYREF | Kind) && Pointer) ? std::optional<T*>(Pointer) : std::nullopt;
}

template <>
struct TArgument<VARIANT_BOOL*>
{
    static std::optional<VARIANT_BOOL*> From(VARIANTARG& Value)
    {
        return Reference<VARIANT_BOOL, VT_BOOL>(Value, V_BOOLREF(&Value));
    }
};

template <>
struct TArgument<LONG*>
{
    static std::optional<LONG*> From(VARIANTARG& Value) { return Reference<LONG, VT_I4>(Value, V_I4REF(&Value)); }
};

template <>
struct TArgument<IDispatch**>
{
    static std::optional<IDispatch**> From(VARIANTARG& Value)
    {
        return Reference<IDispatch*, VT_DISPATCH>(Value, V_DISPATCHREF(&Value));
    }
};

template <>
struct TArgument<IDispatch*>
{
    static std::optional<IDispatch*> From(VARIANTARG& Value)
    {
        if (V_VT(&Value) == VT_DISPATCH)
        {
            return V_DISPATCH(&Value);
        }
        return V_VT(&Value) == VT_EMPTY ? std::optional<IDispatch*>(nullptr) : std::nullopt;
    }
};

// A raw argument: the handler reads the variant itself.
template <>
struct TArgument<VARIANT*>
{
    static std::optional<VARIANT*> From(VARIANTARG& Value) { return &Value; }
};

template <class Owner, class... Args>
bool Call(Owner& Target, void (Owner::*Handler)(Args...), const DISPPARAMS& Params)
{
    constexpr std::size_t Count = sizeof...(Args);
    if (Params.cArgs != Count || (Count > 0 && !Params.rgvarg))
    {
        return false;
    }
    return [&]<std::size_t... Index>(std::index_sequence<Index...>)
    {
        // Automation passes the arguments last first.
        std::tuple<std::optional<std::decay_t<Args>>...> Values{
            TArgument<std::decay_t<Args>>::From(Params.rgvarg[Count - 1 - Index])...};
        if (!(std::get<Index>(Values).has_value() && ...))
        {
            return false;
        }
        (Target.*Handler)(*std::get<Index>(Values)...);
        return true;
    }(std::index_sequence_for<Args...>{});
}

template <class T>
struct TOwnerOf;
template <class Owner, class... Args>
struct TOwnerOf<void (Owner::*)(Args...)>
{
    using Type = Owner;
};
} // namespace EventArguments

// The row of an event map: events Event of the control ControlId go to Handler.
template <auto Handler, class Owner = typename EventArguments::TOwnerOf<decltype(Handler)>::Type>
constexpr TEventEntry<Owner> OnEvent(UINT ControlId, DISPID Event)
{
    return {ControlId, Event,
            [](Owner& Target, const DISPPARAMS& Params) { return EventArguments::Call(Target, Handler, Params); }};
}

// Delivers an event through the map: an event that controls raise in more than one shape has a row
// per shape, and the first row whose arguments fit takes it. False when no row takes it.
template <class Owner, class Target>
bool DispatchEvent(std::span<const TEventEntry<Owner>> Map, Target& Object, UINT ControlId, DISPID Event,
                   const DISPPARAMS& Params)
{
    for (const TEventEntry<Owner>& Entry : Map)
    {
        if (Entry.ControlId == ControlId && Entry.Event == Event && Entry.Invoke(Object, Params))
        {
            return true;
        }
    }
    return false;
}
} // namespace Launcher
