// AVantorSquadFormation: turns the standing points script wants around a squad into points on the navigation
// mesh, apart from each other, and hands them to the squad's AI members so that they do not pile onto one
// spot. Points are world space, units; a zero ActualLocation marks a point that could not be placed.
#pragma once

#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/Containers/String.h"
#include "Platform/World/GameFramework.h"

#include <vector>

class AVantorSquad;
class UNavigationHandle;

struct FSquadFormationPosition
{
    uint32 ScriptData[5] = {};
    FVector DesiredLocation;
    FVector ActualLocation;
    uint8 ScriptData2[8] = {};
    AController* AssignedController = nullptr;
    uint32 ScriptData3 = 0;

    // Any axis at least 0.0001 from zero.
    bool IsValid() const;
};

// One AI member and the valid positions it could take, nearest first.
struct FFormationMemberRecord
{
    AController* Member = nullptr;
    std::vector<std::pair<int32, float>> Candidates; // (position index, distance)
    bool bNoCandidates = true;
};

class AVantorSquadFormation : public AInfo
{
    NATIVE_CLASS(AVantorSquadFormation, AInfo, VantorGame, 0x0, Engine)

public:
    // How far around a desired point a free standing point is looked for (units).
    static constexpr float PlacementSearchRadius = 256.0f;

    AVantorSquad* FormationSquad = nullptr;
    TArray<FSquadFormationPosition> SquadPositions;
    FString OwnedText;

    virtual int32 GetNumSquadMembersThatUsePositions();
    virtual int32 GetBestUnusedPositionForAI(AController* Controller);
    virtual void ComputeActualSquadPositions();
    virtual int32 PickPositionsForSquadMembers();

    // The members that take positions, each with its candidates nearest first, the member farthest from any
    // point first. Game thread only: the records live in storage that every formation shares.
    std::vector<FFormationMemberRecord>& BuildSortedMemberRecords();
    // The point the formation is measured from: the leader's position actor, else the leader's pawn, else zero.
    FVector GetAnchor() const;
    // The leader's navigation handle, made when it has none.
    UNavigationHandle* GetLeaderHandle() const;
    // The candidate test of the placement: a clear line from the anchor, or one blocked no nearer than the
    // extent's radius to it.
    static bool AcceptCandidate(const UNavigationHandle& Handle, const FVector& Anchor, const FVector& Candidate,
                                const FVector& Extent);
};
