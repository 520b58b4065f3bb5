// Rows of the game's text tables. A fixed array of strings (Texts) is one member of N consecutive strings, as
// script declares it; TextN members are declared one by one. Head is a plain run that owns nothing.
#pragma once

#include "Platform/Core/Containers/String.h"

#include <cstddef>

// Lengths of the fixed arrays of strings, as script declares them.
constexpr int32 NumTextColumns = 10;
constexpr int32 NumSkillCardTexts = 5;

struct FTextRow
{
    uint8 Head[4];
    FString Texts[NumTextColumns];
};
static_assert(sizeof(FTextRow) == 164 && offsetof(FTextRow, Texts) == 4);

struct FTextMapRow
{
    uint8 Head[4];
    FString Text0;
    FString Text1;
    FString Text2;
    FString Text3;
    FString Text4;
    FString Text5;
    FString Text6;
    FString Text7;
    FString Text8;
    FString Text9;
};
static_assert(sizeof(FTextMapRow) == 164 && offsetof(FTextMapRow, Text0) == 4 && offsetof(FTextMapRow, Text9) == 148);

struct FTextItemRow
{
    uint8 Head[8];
    FString Texts0[NumTextColumns];
    FString Texts1[NumTextColumns];
};
static_assert(sizeof(FTextItemRow) == 328 && offsetof(FTextItemRow, Texts0) == 8 &&
              offsetof(FTextItemRow, Texts1) == 168);

struct FTextSkillRow
{
    uint8 Head[4];
    FString Texts0[NumTextColumns];
    FString Texts1[NumTextColumns];
};
static_assert(sizeof(FTextSkillRow) == 324 && offsetof(FTextSkillRow, Texts0) == 4 &&
              offsetof(FTextSkillRow, Texts1) == 164);

// The title table's rows have the skill text table's layout.
using FTextTitleRow = FTextSkillRow;

struct FTextSkillCardRow
{
    uint8 Head[4];
    FString Texts[NumSkillCardTexts];
    FString Text0;
    FString Text1;
};
static_assert(sizeof(FTextSkillCardRow) == 116 && offsetof(FTextSkillCardRow, Texts) == 4 &&
              offsetof(FTextSkillCardRow, Text0) == 84 && offsetof(FTextSkillCardRow, Text1) == 100);

// Forty strings a row: four fixed arrays of ten, one after another.
struct FTextCharacterRow
{
    uint8 Head[4];
    FString Texts0[NumTextColumns];
    FString Texts1[NumTextColumns];
    FString Texts2[NumTextColumns];
    FString Texts3[NumTextColumns];
};
static_assert(sizeof(FTextCharacterRow) == 644 && offsetof(FTextCharacterRow, Texts0) == 4 &&
              offsetof(FTextCharacterRow, Texts1) == 164 && offsetof(FTextCharacterRow, Texts2) == 324 &&
              offsetof(FTextCharacterRow, Texts3) == 484);
