#include "VantorGameNames.h"

#include "VantorBasePackage.h"

#define VANTORGAME_NAME(Text) FName VANTORGAME_##Text;
#include "VantorGameNames.inl"
#undef VANTORGAME_NAME

namespace
{
constexpr int32 CountNames()
{
    int32 Count = 0;
#define VANTORGAME_NAME(Text) ++Count;
#include "VantorGameNames.inl"
#undef VANTORGAME_NAME
    return Count;
}
static_assert(CountNames() == NumVantorGameNames);
} // namespace

void AutoGenerateNamesVantorGame()
{
    // The engine's UDKBase package has no names of its own in the stand-in.
    AutoGenerateNamesVantorBase();
#define VANTORGAME_NAME(Text) VANTORGAME_##Text = FName(#Text, FNAME_Add);
#include "VantorGameNames.inl"
#undef VANTORGAME_NAME
}
