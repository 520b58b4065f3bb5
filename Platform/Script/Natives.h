// Binding natives: one line per native in a table that gives the exec function and its lookup entry.
//
//   NATIVES(UUVNTcpLinkClient, NATIVE(S_LogoutReq), NATIVE(S_RoomJoinReq, FString()))
//
// defines UUVNTcpLinkClient::StaticNatives(), whose null-terminated table pairs "UUVNTcpLinkClientexecS_LogoutReq"
// with an exec function that unpacks the script arguments and calls the method. Values after the method name
// are the defaults of its trailing optional parameters. The class's registrant hands the table to the engine
// with RegisterNatives<T>().
#pragma once

#include "ScriptCall.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

template <typename T>
struct TMemberFunction;
template <typename C, typename R, typename... P>
struct TMemberFunction<R (C::*)(P...)>
{
    using Class = C;
    using Result = R;
    using Params = std::tuple<P...>;
};
template <typename C, typename R, typename... P>
struct TMemberFunction<R (C::*)(P...) const> : TMemberFunction<R (C::*)(P...)>
{
};

template <auto Method, typename DefaultsFn>
class TNativeThunk
{
    using FTraits = TMemberFunction<decltype(Method)>;
    using FClass = typename FTraits::Class;
    using FResult = typename FTraits::Result;
    using FParams = typename FTraits::Params;
    static constexpr std::size_t NumParams = std::tuple_size_v<FParams>;

    template <std::size_t I>
    using FValue = std::remove_cvref_t<std::tuple_element_t<I, FParams>>;

    // An iterator native takes its loop body as its last parameter; script's arguments are the others.
    static constexpr bool bIterator = []()
    {
        if constexpr (NumParams > 0)
        {
            return std::is_same_v<FValue<NumParams - 1>, FScriptIterator>;
        }
        return false;
    }();
    static constexpr std::size_t NumScriptParams = NumParams - (bIterator ? 1 : 0);
    static constexpr std::size_t NumDefaults = std::tuple_size_v<decltype(DefaultsFn{}())>;
    static_assert(NumDefaults <= NumScriptParams, "more defaults than parameters");
    static constexpr std::size_t FirstOptional = NumScriptParams - NumDefaults;

    template <std::size_t... J>
    static auto MakeDefaults(std::index_sequence<J...>)
    {
        return std::tuple<FValue<FirstOptional + J>...>(DefaultsFn{}());
    }
    using FDefaults = decltype(MakeDefaults(std::make_index_sequence<NumDefaults>{}));

    template <std::size_t I>
    static FValue<I>& Argument(const FFrame& Stack, std::optional<FDefaults>& Defaults)
    {
        using FParam = std::tuple_element_t<I, FParams>;
        constexpr bool bOut = std::is_lvalue_reference_v<FParam> && !std::is_const_v<std::remove_reference_t<FParam>>;
        if constexpr (bIterator && I == NumParams - 1)
        {
            if (!Stack.Iterator)
            {
                Stack.Fail("an iterator needs a loop body", static_cast<int32>(I));
            }
            return const_cast<FScriptIterator&>(*Stack.Iterator);
        }
        else
        {
            if (I < Stack.Args.size())
            {
                const FScriptArg& Arg = Stack.Args[I];
                if (Arg.Type != ScriptTypeOf<FValue<I>>())
                {
                    Stack.Fail("argument of the wrong type", static_cast<int32>(I));
                }
                if (bOut && !Arg.bWritable)
                {
                    Stack.Fail("an out parameter needs a variable", static_cast<int32>(I));
                }
                return *static_cast<FValue<I>*>(Arg.Value);
            }
            if constexpr (I >= FirstOptional)
            {
                return std::get<I - FirstOptional>(*Defaults);
            }
            else
            {
                Stack.Fail("missing argument", static_cast<int32>(I));
            }
        }
    }

    template <std::size_t... I>
    static void Invoke(FClass* Object, const FFrame& Stack, void* Result, std::index_sequence<I...>)
    {
        if (Stack.Args.size() > NumScriptParams)
        {
            Stack.Fail("too many arguments", static_cast<int32>(NumScriptParams));
        }
        std::optional<FDefaults> Defaults;
        if (Stack.Args.size() < NumScriptParams)
        {
            Defaults.emplace(MakeDefaults(std::make_index_sequence<NumDefaults>{}));
        }
        if constexpr (std::is_void_v<FResult>)
        {
            (Object->*Method)(Argument<I>(Stack, Defaults)...);
        }
        else
        {
            if (Stack.ResultType && Stack.ResultType != ScriptTypeOf<FResult>())
            {
                Stack.Fail("result of the wrong type", -1);
            }
            FResult Value = (Object->*Method)(Argument<I>(Stack, Defaults)...);
            if (Result)
            {
                *static_cast<FResult*>(Result) = std::move(Value);
            }
        }
    }

public:
    static void Exec(UObject* Context, FFrame& Stack, void* Result)
    {
        Invoke(static_cast<FClass*>(Context), Stack, Result, std::make_index_sequence<NumParams>{});
    }
};

struct FNativeEntry
{
    const char* ExecName; // "exec" and the native's name
    FNativeFuncPtr Function;
};

// Owns the composed entry texts of one class's table.
class FNativeTable
{
public:
    FNativeTable(const char* CppName, std::initializer_list<FNativeEntry> Entries);
    const FNativeFunctionLookup* Lookups() const { return Table.data(); }
    int32 Num() const { return static_cast<int32>(Table.size()) - 1; }

private:
    std::vector<std::string> Names;
    std::vector<FNativeFunctionLookup> Table;
};

template <auto Method, typename DefaultsFn>
constexpr FNativeEntry MakeNativeEntry(const char* ExecName)
{
    return FNativeEntry{ExecName, &TNativeThunk<Method, DefaultsFn>::Exec};
}

#define NATIVE(Method, ...)                                                                                            \
    MakeNativeEntry<&Owner::Method, decltype([] { return std::tuple{__VA_ARGS__}; })>("exec" #Method)

// A native bound to a method of another name, where the native's own name is taken by an overload or a virtual
// of another signature: NATIVE_AS(SendPacket, SendPacketBlock).
#define NATIVE_AS(NativeName, Method, ...)                                                                             \
    MakeNativeEntry<&Owner::Method, decltype([] { return std::tuple{__VA_ARGS__}; })>("exec" #NativeName)

#define NATIVES(TClass, ...)                                                                                           \
    const FNativeFunctionLookup* TClass::StaticNatives()                                                               \
    {                                                                                                                  \
        using Owner = TClass;                                                                                          \
        static const FNativeTable Table(StaticRegistration.CppName, {__VA_ARGS__});                                    \
        return Table.Lookups();                                                                                        \
    }

// Hands a class's table to the engine's native-lookup map under the class's registered name.
template <typename T>
void RegisterNatives()
{
    FNativeLookupMap::Set(T::StaticClass()->GetFName(), T::StaticNatives());
}

// Entries of a null-terminated table.
int32 CountNatives(const FNativeFunctionLookup* Table);
