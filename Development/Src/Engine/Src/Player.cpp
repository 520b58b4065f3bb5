#include "Player.h"

#include "Platform/Script/ConfigProperties.h"

CONFIG_PROPERTIES(UPlayer, CONFIG(ConfiguredInternetSpeed), CONFIG(ConfiguredLanSpeed))

UPlayer::UPlayer()
{
    if (IsTemplate())
    {
        LoadConfig();
    }
}

bool UPlayer::Exec(std::u16string_view /*Command*/)
{
    return false;
}
