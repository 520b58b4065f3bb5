#include "Player.h"

#include "Platform/Script/ConfigProperties.h"

CONFIG_PROPERTIES(UPlayer, CONFIG(ConfiguredInternetSpeed), CONFIG(ConfiguredLanSpeed))

UPlayer::UPlayer()
{
    // The class's own defaults; a subclass's default object is not whole yet while this runs.
    if (IsTemplate() && GetClass() == StaticClass())
    {
        LoadConfig();
    }
}

bool UPlayer::Exec(std::u16string_view /*Command*/)
{
    return false;
}
