// AUVNPawnBase: the base of the game's character pawn. Its view location is a bone of the mesh for pawns that
// a human drives.
#pragma once

#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/Containers/String.h"
#include "Platform/World/GameFramework.h"

// A record of the pawn base that script fills; native code only keeps it.
struct FPawnBaseRecord
{
    uint8 Head[16] = {};
    FString Text;
    uint8 Tail[24] = {};
};

class AUVNPawnBase : public AUDKPawn
{
    NATIVE_CLASS(AUVNPawnBase, AUDKPawn, VantorGame, CLASS_Config, Game)

public:
    FName ViewBoneName;
    TArray<FPawnBaseRecord> Records;

    // The view bone's location plus one unit along its Y axis, for a pawn with a mesh and that bone that no AI
    // controls; else the location raised by the eye height.
    FVector GetPawnViewLocation() override;
};
