// Rows of the game's static tables (skills, characters, monsters, items, effects, scores, emblems, cards and the
// plain-data tables). Script fills and reads the rows through its own declaration of the same memory, so each
// row keeps the script's layout exactly: members on 4-byte boundaries, sizes as asserted below.
//
// Head, Tail and Fields are plain runs: numbers, flags, enumeration bytes, names and object references that only
// script reads, split into fields by the script's declaration. They own no memory. Every FString owns its text.
#pragma once

#include "Platform/Core/Containers/String.h"

#include <cstddef>
#include <type_traits>

struct FSkillRow
{
    uint8 Head[4];
    FString Text;
    uint8 Tail[384];
};
static_assert(sizeof(FSkillRow) == 404 && offsetof(FSkillRow, Text) == 4);

struct FCharRow
{
    uint8 Head[4];
    FString Text;
    uint8 Tail[104];
};
static_assert(sizeof(FCharRow) == 124 && offsetof(FCharRow, Text) == 4);

struct FMonsterRow
{
    uint8 Head[4];
    FString Text;
    uint8 Tail[124];
};
static_assert(sizeof(FMonsterRow) == 144 && offsetof(FMonsterRow, Text) == 4);

// The same shape as the links' item record: a 4-byte field, the owned text, then 76 bytes of plain fields.
struct FItemRow
{
    uint8 Head[4];
    FString Text;
    uint8 Tail[76];
};
static_assert(sizeof(FItemRow) == 96 && offsetof(FItemRow, Text) == 4);

struct FSERow
{
    uint8 Head[4];
    FString Text;
    uint8 Tail[52];
};
static_assert(sizeof(FSERow) == 72 && offsetof(FSERow, Text) == 4);

struct FScoreRow
{
    uint8 Head[4];
    FString Text;
    uint8 Tail[8];
};
static_assert(sizeof(FScoreRow) == 28 && offsetof(FScoreRow, Text) == 4);

struct FEmblemRow
{
    uint8 Head[4];
    FString Text;
};
static_assert(sizeof(FEmblemRow) == 20 && offsetof(FEmblemRow, Text) == 4);

constexpr int32 NumCardTexts = 9;

struct FCardRow
{
    uint8 Head[20];
    FString Texts[NumCardTexts];
    uint8 Tail[36];
};
static_assert(sizeof(FCardRow) == 200 && offsetof(FCardRow, Texts) == 20 && offsetof(FCardRow, Tail) == 164);

// The plain-data tables. Their fields are the script's; native code only relies on their owning nothing, so
// destroying a row array of them frees its storage alone.
struct FAIRow
{
    uint8 Fields[48];
};
struct FAchievementRewardRow
{
    uint8 Fields[16];
};
struct FExpRow
{
    uint8 Fields[8];
};
struct FCellRow
{
    uint8 Fields[20];
};
struct FPropertyRow
{
    uint8 Fields[16];
};
struct FShiftChangeRow
{
    uint8 Fields[12];
};
static_assert(std::is_trivially_destructible_v<FAIRow> && std::is_trivially_destructible_v<FAchievementRewardRow> &&
              std::is_trivially_destructible_v<FExpRow> && std::is_trivially_destructible_v<FCellRow> &&
              std::is_trivially_destructible_v<FPropertyRow> && std::is_trivially_destructible_v<FShiftChangeRow>);
