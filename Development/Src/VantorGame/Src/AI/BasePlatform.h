// AInterpActor_BasePlatform: a moving platform that keeps pawns on it. It tells whether a pawn still stands on
// it (or on something it carries) and puts a pawn that fell off back at the nearest recovery point that has
// room for it.
#pragma once

#include "Platform/Core/Containers/String.h"
#include "Platform/World/GameFramework.h"

#include <vector>

class AInterpActor_BasePlatform : public AInterpActor
{
    NATIVE_CLASS(AInterpActor_BasePlatform, AInterpActor, VantorGame, 0x0, Engine)

public:
    // The share of the extent's width and half of its height of the box swept down under a pawn, and the
    // least hit time that counts as standing.
    static constexpr float StandProbeWidthScale = 0.9f;
    static constexpr float StandProbeHeightScale = 0.5f;
    static constexpr float StandProbeMinTime = 0.1f;
    static constexpr uint32 StandProbeTraceFlags = TRACE_Movers | TRACE_Blocking; // 0x42

    std::vector<AActor*> RecoveryPoints;
    FString OwnedTexts[2];

    virtual void FixBasedPawn(APawn* FallenPawn);
    virtual bool IsStillOnClampedBase(APawn* StandingPawn, const FVector& Extent);
    virtual bool IsPlatformHidden() { return bHidden; }

private:
    // The hits of a box swept from Start to End against the actors the flags choose, nearest first.
    void MultiLineCheck(std::vector<FCheckResult>& OutHits, const AActor* TraceOwner, const FVector& Start,
                        const FVector& End, const FVector& Extent, uint32 TraceFlags) const;
};
