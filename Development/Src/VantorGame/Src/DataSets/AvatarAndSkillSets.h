// The table objects that derive from UObject itself, with neither a data-set value nor its operations: the avatar
// tables, the skill actions and a skill set. Their members and rows keep the script's layout (4-byte boundaries)
// and are destroyed as the table classes' are: in reverse order of declaration, each row array's rows first.
#pragma once

#include "Platform/Core/Containers/String.h"
#include "Platform/Core/Object/Object.h"

#include <cstddef>

struct FAvatarRow
{
    uint8 Head[8];
    FString Text0;
    FString Text1;
};
static_assert(sizeof(FAvatarRow) == 40 && offsetof(FAvatarRow, Text0) == 8 && offsetof(FAvatarRow, Text1) == 24);

struct FAvatarSetRow
{
    uint8 Head[8];
    FString Text0;
    FString Text1;
    FString Text2;
};
static_assert(sizeof(FAvatarSetRow) == 56 && offsetof(FAvatarSetRow, Text0) == 8 &&
              offsetof(FAvatarSetRow, Text1) == 24 && offsetof(FAvatarSetRow, Text2) == 40);

struct FSkillActionRow
{
    uint8 Head[12];
    FString Text0;
    FString Text1;
    FString Text2;
    uint8 Tail[16];
};
static_assert(sizeof(FSkillActionRow) == 76 && offsetof(FSkillActionRow, Text0) == 12 &&
              offsetof(FSkillActionRow, Text1) == 28 && offsetof(FSkillActionRow, Text2) == 44 &&
              offsetof(FSkillActionRow, Tail) == 60);

struct FSkillSetRow
{
    uint8 Head[48];
    FString Text;
};
static_assert(sizeof(FSkillSetRow) == 64 && offsetof(FSkillSetRow, Text) == 48);

// Six avatar tables of one row type, declared one after another, and the table of avatar sets.
class UUVNAvatarDataSet : public UObject
{
    NATIVE_CLASS(UUVNAvatarDataSet, UObject, VantorBase, 0x0, Engine)

public:
    TArray<FAvatarRow> Rows0;
    TArray<FAvatarRow> Rows1;
    TArray<FAvatarRow> Rows2;
    TArray<FAvatarRow> Rows3;
    TArray<FAvatarRow> Rows4;
    TArray<FAvatarRow> Rows5;
    TArray<FAvatarSetRow> SetRows;
    uint8 Tail[64] = {};
};

class UUVNSkillActionSet : public UObject
{
    NATIVE_CLASS(UUVNSkillActionSet, UObject, VantorBase, 0x0, Engine)

public:
    TArray<FSkillActionRow> Rows;
};

class UUVNSkillSet : public UObject
{
    NATIVE_CLASS(UUVNSkillSet, UObject, VantorBase, 0x0, Engine)

public:
    uint8 Head[20] = {};
    TArray<FSkillSetRow> Rows;
    uint8 Middle[144] = {};
    FString Text0;
    FString Text1;
    FString Text2;
    FString Text3;
    FString Text4;
};
