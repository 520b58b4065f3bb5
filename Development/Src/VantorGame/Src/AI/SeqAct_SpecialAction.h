// USeqAct_SpecialAction: the latent Kismet action that waits for its target pawns to perform a special action
// of a given class. Output 1 fires when the first target starts it; output 0 when, after that, none performs
// it any more, which ends the action. A target is a game pawn or a controller whose pawn is one.
#pragma once

#include "Platform/Kismet/Sequence.h"

class AUVNPawn;

class USeqAct_SpecialAction : public USeqAct_Latent
{
    NATIVE_CLASS(USeqAct_SpecialAction, USeqAct_Latent, VantorGame, 0x0, Engine)

public:
    enum EOutput : int32
    {
        OutputFinished = 0,
        OutputStarted = 1,
    };

    UClass* TargetSpecialAction = nullptr;
    bool bSpecialActionStarted = false;

    USeqAct_SpecialAction();
    void Activated() override;
    bool Update(float DeltaTime) override;

private:
    bool IsPerforming(const AUVNPawn& Pawn) const;
};
