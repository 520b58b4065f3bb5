// The table classes of the base package: one class per table, each adding the row array Rows to UUVNXMLDataSet.
//
// Destruction is the object system's and the compiler's: the per-object shutdown runs first, then the members go
// in reverse order of declaration. A row array destroys its rows from the first to the last, each row's strings in
// reverse order of declaration, then empties and frees its storage; a string or array without storage frees
// nothing. A row array of plain rows frees its storage alone.
#pragma once

#include "TableRows.h"
#include "TextRows.h"
#include "XMLDataSet.h"

class UUVNSkillDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNSkillDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FSkillRow> Rows;
};

class UUVNCharDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNCharDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FCharRow> Rows;
};

class UUVNMonsterDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNMonsterDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FMonsterRow> Rows;
};

class UUVNItemDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNItemDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FItemRow> Rows;
};

class UUVNSEDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNSEDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FSERow> Rows;
};

class UUVNScoreDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNScoreDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FScoreRow> Rows;
};

class UUVNEmblemDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNEmblemDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FEmblemRow> Rows;
};

class UUVNCardDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNCardDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FCardRow> Rows;
};

class UUVNAIDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNAIDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FAIRow> Rows;
};

class UUVNAchievementRewardDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNAchievementRewardDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FAchievementRewardRow> Rows;
};

class UUVNExpDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNExpDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FExpRow> Rows;
};

class UUVNCellDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNCellDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FCellRow> Rows;
};

class UUVNPropertyDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNPropertyDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FPropertyRow> Rows;
};

class UUVNShiftChangeDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNShiftChangeDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FShiftChangeRow> Rows;
};

// Text tables.

class UUVNTextDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNTextDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FTextRow> Rows;
};

class UUVNTextMapDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNTextMapDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FTextMapRow> Rows;
};

class UUVNTextItemDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNTextItemDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FTextItemRow> Rows;
};

class UUVNTextSkillDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNTextSkillDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FTextSkillRow> Rows;
};

class UUVNTextTitleDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNTextTitleDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FTextTitleRow> Rows;
};

class UUVNTextSkillCardDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNTextSkillCardDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FTextSkillCardRow> Rows;
};

class UUVNTextCharacterDataSet : public UUVNXMLDataSet
{
    NATIVE_CLASS(UUVNTextCharacterDataSet, UUVNXMLDataSet, VantorBase, 0x0, Engine)

public:
    TArray<FTextCharacterRow> Rows;
};
