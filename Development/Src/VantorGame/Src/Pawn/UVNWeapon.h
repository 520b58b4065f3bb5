// The game's weapon, vehicle, input, pickup and team classes whose native side is their registration and the
// members they own.
#pragma once

#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/Containers/String.h"
#include "Platform/Script/Events.h"
#include "Platform/World/GameFramework.h"

class AUVNWeapon : public AUDKWeapon
{
    NATIVE_CLASS(AUVNWeapon, AUDKWeapon, VantorGame, CLASS_Abstract | CLASS_Config, Weapon)

public:
    FString OwnedTexts[11];
};

class AUVNVehicleBase : public AUDKVehicle
{
    NATIVE_CLASS(AUVNVehicleBase, AUDKVehicle, VantorGame, CLASS_Abstract | CLASS_Config, Game)

public:
    FString OwnedTexts[10];
    TArray<FString> StringArray;
};

class AUVNVehicle : public AUVNVehicleBase
{
    NATIVE_CLASS(AUVNVehicle, AUVNVehicleBase, VantorGame, CLASS_Config, Game)

public:
    FString VehicleTexts[2];

    // An AI factory's kill order.
    SCRIPT_EVENT(VehicleScriptedDeath, void())
};

class AUVNPickupFactory : public AUDKPickupFactory
{
    NATIVE_CLASS(AUVNPickupFactory, AUDKPickupFactory, VantorGame, CLASS_Abstract | CLASS_NativeReplication, Engine)
};

class AVantorTeamInfo : public ATeamInfo
{
    NATIVE_CLASS(AVantorTeamInfo, ATeamInfo, VantorGame, 0x0, Engine)

public:
    FString TeamTexts[2];
    TArray<class AVantorSquad*> Squads; // the side's squads, kept by script
};
