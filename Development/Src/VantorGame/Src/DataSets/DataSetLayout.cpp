// Compile-time checks of the script layout of the data-set classes' own members: each member starts at the
// 4-byte boundary after the one before it, as script lays out the class. The rows are checked beside their
// declarations. The classes are not standard-layout (they have virtual functions), so offsetof is the compiler's
// conditionally-supported form here; it is exact for classes without virtual bases.
#include "AvatarAndSkillSets.h"
#include "TableDataSets.h"

#include <cstddef>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace
{
constexpr std::size_t ContainerBytes = 16;

// Rows follows the data-set value directly in every table class.
template <typename TTable>
constexpr bool RowsFollowDataSetValue()
{
    return offsetof(TTable, Rows) == offsetof(TTable, DataSetValue) + sizeof(FDataSetValue);
}
} // namespace

static_assert(RowsFollowDataSetValue<UUVNSkillDataSet>() && RowsFollowDataSetValue<UUVNCharDataSet>() &&
              RowsFollowDataSetValue<UUVNMonsterDataSet>() && RowsFollowDataSetValue<UUVNItemDataSet>() &&
              RowsFollowDataSetValue<UUVNSEDataSet>() && RowsFollowDataSetValue<UUVNScoreDataSet>() &&
              RowsFollowDataSetValue<UUVNEmblemDataSet>() && RowsFollowDataSetValue<UUVNCardDataSet>() &&
              RowsFollowDataSetValue<UUVNAIDataSet>() && RowsFollowDataSetValue<UUVNAchievementRewardDataSet>() &&
              RowsFollowDataSetValue<UUVNExpDataSet>() && RowsFollowDataSetValue<UUVNCellDataSet>() &&
              RowsFollowDataSetValue<UUVNPropertyDataSet>() && RowsFollowDataSetValue<UUVNShiftChangeDataSet>() &&
              RowsFollowDataSetValue<UUVNTextDataSet>() && RowsFollowDataSetValue<UUVNTextMapDataSet>() &&
              RowsFollowDataSetValue<UUVNTextItemDataSet>() && RowsFollowDataSetValue<UUVNTextSkillDataSet>() &&
              RowsFollowDataSetValue<UUVNTextTitleDataSet>() && RowsFollowDataSetValue<UUVNTextSkillCardDataSet>() &&
              RowsFollowDataSetValue<UUVNTextCharacterDataSet>());

static_assert(offsetof(UUVNAvatarDataSet, Rows1) == offsetof(UUVNAvatarDataSet, Rows0) + ContainerBytes &&
              offsetof(UUVNAvatarDataSet, Rows2) == offsetof(UUVNAvatarDataSet, Rows1) + ContainerBytes &&
              offsetof(UUVNAvatarDataSet, Rows3) == offsetof(UUVNAvatarDataSet, Rows2) + ContainerBytes &&
              offsetof(UUVNAvatarDataSet, Rows4) == offsetof(UUVNAvatarDataSet, Rows3) + ContainerBytes &&
              offsetof(UUVNAvatarDataSet, Rows5) == offsetof(UUVNAvatarDataSet, Rows4) + ContainerBytes &&
              offsetof(UUVNAvatarDataSet, SetRows) == offsetof(UUVNAvatarDataSet, Rows5) + ContainerBytes &&
              offsetof(UUVNAvatarDataSet, Tail) == offsetof(UUVNAvatarDataSet, SetRows) + ContainerBytes);

// The plain runs of 20 and 144 bytes are followed by the containers with no padding.
static_assert(offsetof(UUVNSkillSet, Rows) == offsetof(UUVNSkillSet, Head) + 20 &&
              offsetof(UUVNSkillSet, Middle) == offsetof(UUVNSkillSet, Rows) + ContainerBytes &&
              offsetof(UUVNSkillSet, Text0) == offsetof(UUVNSkillSet, Middle) + 144 &&
              offsetof(UUVNSkillSet, Text1) == offsetof(UUVNSkillSet, Text0) + ContainerBytes &&
              offsetof(UUVNSkillSet, Text2) == offsetof(UUVNSkillSet, Text1) + ContainerBytes &&
              offsetof(UUVNSkillSet, Text3) == offsetof(UUVNSkillSet, Text2) + ContainerBytes &&
              offsetof(UUVNSkillSet, Text4) == offsetof(UUVNSkillSet, Text3) + ContainerBytes);

#pragma GCC diagnostic pop
