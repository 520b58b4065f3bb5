#include "VantorAI.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"

void AVantorAI::Possess(APawn* NewPawn)
{
    AGameAIController::Possess(NewPawn);
    MyUVNPawn = Cast<AUVNPawn>(NewPawn);
    if (MyUVNPawn)
    {
        MyUVNPawn->OwnerAI = this;
    }
}

void AVantorAI::UnPossess()
{
    if (MyUVNPawn && MyUVNPawn->OwnerAI == this)
    {
        MyUVNPawn->OwnerAI = nullptr;
    }
    MyUVNPawn = nullptr;
    AGameAIController::UnPossess();
}
