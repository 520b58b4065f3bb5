/*
 * Flattens handler rows into the class's declarations, each state followed by its own rows.
 */
#include "Events.h"

FScriptHandlerTable::FScriptHandlerTable(FClassDeclarations& Declarations, std::initializer_list<FHandlerRow> Rows)
{
    for (const FHandlerRow& Row : Rows)
    {
        Declarations.Add(Row.Declaration);
        for (const FHandlerRow& StateRow : Row.StateRows)
        {
            FFunctionDeclaration InState = StateRow.Declaration;
            // STATE(InRoom, HANDLE(StartGameAns)) adds InRoom, then StartGameAns with StateName
            // InRoom.
            InState.StateName = Row.Declaration.Name;
            Declarations.Add(InState);
        }
    }
}
