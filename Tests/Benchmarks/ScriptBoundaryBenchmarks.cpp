// The script boundary's cost per call: raising an event by name and calling a bound native by name, on classes
// with 5 and with 100 of them. Neither may allocate for plain parameters, nor grow with the class's count.
#include "CountingAllocator.h"

#include "Platform/Script/Events.h"
#include "Platform/Script/Natives.h"

#include <benchmark/benchmark.h>

// Builds two native classes by macro, one with 5 events and 5 natives and one with 100 of each,
// and derives from each a class that handles its events. The event benchmarks construct the
// derived class and raise the last-declared event; the native benchmarks register the base class's
// natives and call the last-declared one. Both make one call before the allocation guard is
// constructed, so the timed loop measures a warm call. The names are passed as strings and must
// follow the numbering that the macros produce.
#define REPEAT_5(X) X(0) X(1) X(2) X(3) X(4)
// Pastes the tens prefix T to a digit: T = 1 gives 10 to 19 and T = 10 gives 100 to 109.
// REPEAT_100 therefore covers 10 to 109. A prefix of 0 would give 08 and 09, which are not valid
// integer literals where DECLARE_NATIVE adds I.
#define REPEAT_10(X, T) X(T##0) X(T##1) X(T##2) X(T##3) X(T##4) X(T##5) X(T##6) X(T##7) X(T##8) X(T##9)
#define REPEAT_100(X)                                                                                                  \
    REPEAT_10(X, 1)                                                                                                    \
    REPEAT_10(X, 2)                                                                                                    \
    REPEAT_10(X, 3)                                                                                                    \
    REPEAT_10(X, 4) REPEAT_10(X, 5) REPEAT_10(X, 6) REPEAT_10(X, 7) REPEAT_10(X, 8) REPEAT_10(X, 9) REPEAT_10(X, 10)

#define DECLARE_EVENT(I) SCRIPT_EVENT(Event##I, void(int32 Code, float Value))
#define DECLARE_NATIVE(I)                                                                                              \
    int32 Native##I(int32 A, float B)                                                                                  \
    {                                                                                                                  \
        return A + static_cast<int32>(B) + I;                                                                          \
    }
// Expands inside a class that has a member Sum. The benchmark's arguments 1 and 2.0f add 3 to it.
#define HANDLE_EVENT(I)                                                                                                \
    void Event##I(int32 Code, float Value)                                                                             \
    {                                                                                                                  \
        Sum += Code + static_cast<int64>(Value);                                                                       \
    }
#define NATIVE_ROW(I) NATIVE(Native##I),
#define HANDLER_ROW(I) HANDLE(Event##I),

namespace
{
class UFewCalls : public UObject
{
    NATIVE_CLASS(UFewCalls, UObject, Benchmarks, 0x0, Engine)

public:
    REPEAT_5(DECLARE_EVENT)
    REPEAT_5(DECLARE_NATIVE)
};

class UManyCalls : public UObject
{
    NATIVE_CLASS(UManyCalls, UObject, Benchmarks, 0x0, Engine)

public:
    REPEAT_100(DECLARE_EVENT)
    REPEAT_100(DECLARE_NATIVE)
};

class UScriptFewCalls : public UFewCalls
{
    NATIVE_CLASS(UScriptFewCalls, UFewCalls, Benchmarks, 0x0, Engine)

public:
    REPEAT_5(HANDLE_EVENT)
    int64 Sum = 0;
};

class UScriptManyCalls : public UManyCalls
{
    NATIVE_CLASS(UScriptManyCalls, UManyCalls, Benchmarks, 0x0, Engine)

public:
    REPEAT_100(HANDLE_EVENT)
    int64 Sum = 0;
};
} // namespace

NATIVES(UFewCalls, REPEAT_5(NATIVE_ROW))
NATIVES(UManyCalls, REPEAT_100(NATIVE_ROW))
SCRIPT_HANDLERS(UScriptFewCalls, REPEAT_5(HANDLER_ROW))
SCRIPT_HANDLERS(UScriptManyCalls, REPEAT_100(HANDLER_ROW))

namespace
{
template <typename TScript>
void RaiseEvent(benchmark::State& State, const char* Name)
{
    TScript* Object = ConstructObject<TScript>();
    // The last-declared event, raised once first so that its name is resolved and cached.
    const FName EventName(Name);
    // Raises on a TScript, since the handlers and Sum are in the derived class while the events
    // are declared in its base.
    const auto Raise = [&] { TScriptEvent<void(int32 Code, float Value)>::Raise(Object, EventName, 1, 2.0f); };
    Raise();
    // Constructed after the first raise, so that the one-time work on the name falls outside the
    // guard.
    FAllocationGuard Guard(State);
    for (auto _ : State)
    {
        Raise();
    }
    // Makes the handlers' sum an observed value, so the optimiser cannot drop the additions.
    benchmark::DoNotOptimize(Object->Sum);
}

template <typename TNative>
void CallBoundNative(benchmark::State& State, const char* Name)
{
    // Comes before the first CallNative, which finds the function by its name.
    RegisterNatives<TNative>();
    TNative* Object = ConstructObject<TNative>();
    (void)CallNative<int32>(Object, Name, 1, 2.0f);
    FAllocationGuard Guard(State);
    for (auto _ : State)
    {
        // The name goes in as plain text on each pass, so the lookup is part of the measured cost.
        benchmark::DoNotOptimize(CallNative<int32>(Object, Name, 1, 2.0f));
    }
}

void RaiseEventOf5(benchmark::State& State)
{
    RaiseEvent<UScriptFewCalls>(State, "Event4");
}
void RaiseEventOf100(benchmark::State& State)
{
    // REPEAT_100 starts at 10, so its last event is 109, not 99.
    RaiseEvent<UScriptManyCalls>(State, "Event109");
}
void CallNativeOf5(benchmark::State& State)
{
    CallBoundNative<UFewCalls>(State, "Native4");
}
void CallNativeOf100(benchmark::State& State)
{
    CallBoundNative<UManyCalls>(State, "Native109");
}
} // namespace

BENCHMARK(RaiseEventOf5);
BENCHMARK(RaiseEventOf100);
BENCHMARK(CallNativeOf5);
BENCHMARK(CallNativeOf100);

BENCHMARK_MAIN();
