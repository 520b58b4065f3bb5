#include "VantorGamePackage.h"

#include "VantorBasePackage.h"

#include "Development/Src/VantorGame/Src/Chat/XmppChat.h"
#include "Platform/Script/Natives.h"

void AutoInitializeRegistrantsVantorGame(int32& Lookup)
{
    // The engine's UDKBase classes register through their own StaticClass accessors, as the game's
    // classes that derive from them ask for them.
    AutoInitializeRegistrantsVantorBase(Lookup);
    UUVNXmppChat::StaticClass();
    RegisterNatives<UUVNXmppChat>();
}
