/*
 * Polls the targets on each update and uses bSpecialActionStarted to tell waiting for a start from
 * waiting for the end.
 */
#include "SeqAct_SpecialAction.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"

#include <vector>

USeqAct_SpecialAction::USeqAct_SpecialAction()
{
    InputLinks = {{u"In"}};
    OutputLinks = {{u"Finished"}, {u"Started"}};
    VariableLinks = {{u"Target", {}, USeqVar_Object::StaticClass()}};
}

void USeqAct_SpecialAction::Activated()
{
    bSpecialActionStarted = false;
}

bool USeqAct_SpecialAction::IsPerforming(const AUVNPawn& Pawn) const
{
    const int32 ActionIndex = Pawn.SpecialActionIndex;
    // The index is checked before the lookup, so a pawn whose index names no entry counts as not
    // performing.
    return !Pawn.bSpecialActionSuspended && Pawn.SpecialActionClasses.IsValidIndex(ActionIndex) &&
           Pawn.SpecialActionClasses[ActionIndex] == TargetSpecialAction;
}

bool USeqAct_SpecialAction::Update(float /*DeltaTime*/)
{
    std::vector<UObject*> Objects;
    GetObjectVars(Objects, u"Target");
    bool bAnyPerforming = false;
    for (UObject* Object : Objects)
    {
        const AUVNPawn* Pawn = Cast<AUVNPawn>(Object);
        if (const AController* Controller = Cast<AController>(Object))
        {
            Pawn = Cast<AUVNPawn>(Controller->Pawn);
        }
        if (Pawn && !Pawn->bDeleteMe && IsPerforming(*Pawn))
        {
            bAnyPerforming = true;
        }
    }
    if (bAnyPerforming)
    {
        // The flag makes Started fire once per activation. With two targets, one stopping while
        // the other still performs gives neither output.
        if (!bSpecialActionStarted)
        {
            bSpecialActionStarted = true;
            ActivateOutputLink(OutputStarted);
        }
        return false;
    }
    if (bSpecialActionStarted)
    {
        ActivateOutputLink(OutputFinished);
        return true;
    }
    // Nobody has been seen performing yet, so the action keeps waiting, also when no targets are
    // linked.
    return false;
}
