// USeqAct_AIMove: the Kismet action that sends a group of AIs somewhere and reports arrivals. Script sets an
// AI's CurrentMoveAction to the action and calls ReachedGoal when it arrives; the action tracks an AI only
// while its CurrentMoveAction is this action. Outputs: 0 all done (on deactivation), 1 some arrived (the
// arrivals go into the first object-list link), 2 restarted by a new start impulse.
#pragma once

#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/Containers/String.h"
#include "Platform/Kismet/Sequence.h"

class AVantorAI;

class USeqAct_AIMove : public USequenceAction
{
    NATIVE_CLASS(USeqAct_AIMove, USequenceAction, VantorGame, 0x0, Engine)

public:
    enum EOutput : int32
    {
        OutputFinished = 0,
        OutputArrived = 1,
        OutputRestarted = 2,
    };

    float EvadeValue = 1.0f; // 0 forbids evading during the move
    TArray<AVantorAI*> MovingAIs;
    TArray<AVantorAI*> ArrivedAIs;
    FString OwnedTexts[5];

    USeqAct_AIMove();

    // An AI arrived: it moves from the moving to the arrived list.
    void ReachedGoal(AVantorAI* AI);

    bool UpdateOp(float DeltaTime) override;
    void DeActivated() override;
    void OnReceivedImpulse(int32 InputLinkIndex) override;
    void HandleTarget(UObject* Target) override;

private:
    bool IsStillMoving(const AVantorAI* AI) const;
};
