// The whole class registry, walked against the packages' own tables: every class of the two game packages and
// of the game's additions to Engine and IpDrv with its registration data, every native's lookup text, every
// name constant; then the registrants' order and what a second start-up call does.
#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/Engine/Src/EnginePackage.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/VantorGame/Src/Package/VantorBasePackage.h"
#include "Development/Src/VantorGame/Src/Package/VantorGameNames.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Core/Object/Object.h"
#include "Platform/Script/Natives.h"
#include "Platform/World/World.h"
#include "Tests/Support/TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// One row of the class table: what a class must report once it is registered.
// EveryClassHasItsRegistrationData compares the fields with the live UClass, and
// RegisterAndExitWithOrderResult derives the expected link order from the sequence of the game
// packages' rows, so sorting or regrouping those rows changes what that test demands.
struct FExpectedClass
{
    // The full C++ name with its prefix letter, which FindRegistered drops for the lookup. Leaving
    // out one U can pick another class instead of failing: "UUVNTcpLink" is looked up as
    // "UVNTcpLink", while the row "UVNTcpLink" is looked up as "VNTcpLink".
    const char* Name;
    // The direct super class by its C++ name. It may be an engine class without a row of its own,
    // such as AActor; FindExpected then returns null and the walk in AddInLinkOrder goes no
    // further up.
    const char* Super;
    const char* Within; // null: UObject
    const TCHAR* Package;
    // Compared for equality and not as a mask, so one flag gained or lost fails the row.
    uint32 Flags;
    // Independent of the package: AUVNWeapon lies in VantorGame but has the config name "Weapon".
    const TCHAR* Config;
    // Zero stands for a class without a lookup table, because the test counts a missing table as
    // 0. For a class that also has a row in ExpectedTables the two must agree: ATurret has 5 here
    // and five names there, and both are compared with CountNatives of the same table.
    int32 NumNatives;
};

// Rows of the two game packages in the order their registrants ask for them, then the additions to the
// engine's packages.
const FExpectedClass ExpectedClasses[] = {
    {"AVantorBaseInfo", "ASimpleGame", nullptr, u"VantorBase", 0x4, u"Game", 0},
    {"UUVNAvatarDataSet", "UObject", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNSkillActionSet", "UObject", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNSkillNotify", "UObject", nullptr, u"VantorBase", 0x1, u"Engine", 0},
    {"UUVNSkillNotify_CameraAnim", "UUVNSkillNotify", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNSkillNotify_ParticleEffect", "UUVNSkillNotify", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNSkillNotify_PawnAnim", "UUVNSkillNotify", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNSkillNotify_WeapAnim", "UUVNSkillNotify_PawnAnim", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNSkillNotify_Sound", "UUVNSkillNotify", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNSkillSet", "UObject", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNXMLDataSet", "UObject", nullptr, u"VantorBase", 0x1, u"Engine", 0},
    {"UUVNAchievementRewardDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNAIDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNCardDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNCellDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNCharDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNEmblemDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNExpDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNItemDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNMonsterDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNPropertyDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNScoreDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNSEDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNShiftChangeDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNSkillDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNTextCharacterDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNTextDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNTextItemDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNTextMapDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNTextSkillCardDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNTextSkillDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"UUVNTextTitleDataSet", "UUVNXMLDataSet", nullptr, u"VantorBase", 0x0, u"Engine", 0},
    {"AVantorSpawner", "AActor", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"AVantorSpawnerDestination", "AKeypoint", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"AVantorTeamInfo", "ATeamInfo", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UVNNetworkLevelClient", "UVNNetworkLevel", nullptr, u"VantorGame", 0x10000008, u"Engine", 0},
    {"AInterpActor_BasePlatform", "AInterpActor", nullptr, u"VantorGame", 0x0, u"Engine", 2},
    {"ATurret", "AVehicle", nullptr, u"VantorGame", 0x805, u"Game", 5},
    {"AVantorTurret", "ATurret", nullptr, u"VantorGame", 0x805, u"Game", 2},
    {"UUVNCheatManager", "UGameCheatManager", "AUVNPlayerController", u"VantorGame", 0x4, u"Game", 1},
    {"AUVNGame", "AUVNGameBase", nullptr, u"VantorGame", 0x4, u"Game", 1},
    {"AUVNGameReplicationInfo", "AGameReplicationInfo", nullptr, u"VantorGame", 0x4, u"Game", 1},
    {"UUVNGameViewportClient", "UUDKGameViewportClient", "UEngine", u"VantorGame", 0xc, u"Game", 6},
    {"UUVNMapInfo", "UUDKMapInfo", nullptr, u"VantorGame", 0x4, u"MapInfo", 0},
    {"AUVNPawnBaggerBase", "AGamePawn", nullptr, u"VantorGame", 0x805, u"Game", 0},
    {"AUVNPawn", "AUVNPawnBase", nullptr, u"VantorGame", 0x4, u"Game", 30},
    {"AUVNPlayerController", "AUVNPlayerControllerBase", nullptr, u"VantorGame", 0x4, u"Game", 4},
    {"UUVNPlayerInput", "UUDKPlayerInput", "AUVNPlayerController", u"VantorGame", 0xc, u"Game", 0},
    {"AUVNVehicle", "AUVNVehicleBase", nullptr, u"VantorGame", 0x4, u"Game", 0},
    {"UVantorTypes", "UObject", nullptr, u"VantorGame", 0x1, u"Engine", 0},
    {"AUVNGameBase", "AUDKGame", nullptr, u"VantorGame", 0x4, u"Game", 0},
    {"AUVNPawnBase", "AUDKPawn", nullptr, u"VantorGame", 0x4, u"Game", 1},
    {"AUVNPickupFactory", "AUDKPickupFactory", nullptr, u"VantorGame", 0x801, u"Engine", 0},
    {"AUVNPlayerControllerBase", "AUDKPlayerController", nullptr, u"VantorGame", 0x4, u"Game", 0},
    {"AUVNPlayerReplicationInfo", "APlayerReplicationInfo", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"AUVNVehicleBase", "AUDKVehicle", nullptr, u"VantorGame", 0x5, u"Game", 0},
    {"AUVNWeapon", "AUDKWeapon", nullptr, u"VantorGame", 0x5, u"Weapon", 0},
    {"UUVNAnimAimOffset", "UAnimNodeAimOffset", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNAnimBlendAnimsByDirection", "UAnimNodeSequenceBlendBase", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNAnimBlendByDirection", "UAnimNodeBlendBase", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNAnimBlendByFall", "UUDKAnimBlendByFall", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNAnimBlendByJump", "UUDKAnimBlendBase", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNAnimBlendByPosture", "UUDKAnimBlendBase", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNAnimBlendByWeapon", "UUDKAnimBlendByWeapon", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNAnimBlendDirectionalMimicry", "UAnimNodeBlendDirectional", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNAnimBlendList", "UAnimNodeBlendList", nullptr, u"VantorGame", 0x0, u"Engine", 1},
    {"UUVNAnimJumpLeanOffset", "UUDKAnimNodeJumpLeanOffset", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNAnimMovementNode", "UAnimNodeBlendList", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNAnimNodeBlendBySpeedMimicry", "UAnimNodeBlendBySpeed", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNAnimSyncdLayerDirectionOffset", "UAnimNodeSequence", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNAnimTurnInPlace", "UAnimNodeBlend", nullptr, u"VantorGame", 0x0, u"Engine", 1},
    {"UUVNAnimTurnInPlace_Player", "UAnimNodeSequenceBlendBase", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNAnimTurnInPlace_Rotator", "UAnimNodeBlendBase", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNSkelControl_FootPlacement", "USkelControlLimb", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNSkelControl_FootPlanting", "USkelControlLimb", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNSkelControl_Spring", "USkelControlBase", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"AVantorNetwork", "AVNNetworkLink", nullptr, u"VantorGame", 0x8, u"Engine", 2},
    {"UVNControlChannelClient", "UVNControlChannel", nullptr, u"VantorGame", 0x8, u"Engine", 0},
    {"UNetworkTypes", "UObject", nullptr, u"VantorGame", 0x1, u"Engine", 0},
    {"UUVNNetSessions", "UVNNetSessions", "UEngine", u"VantorGame", 0x8, u"Engine", 3},
    {"UUVNTcpLink", "UVNTcpLink", nullptr, u"VantorGame", 0x8, u"Engine", 16},
    {"UUVNTcpLinkChat", "UUVNTcpLink", nullptr, u"VantorGame", 0x8, u"Engine", 0},
    {"UUVNTcpLinkClient", "UUVNTcpLink", nullptr, u"VantorGame", 0x8, u"Engine", 62},
    {"UUVNTcpLinkDS", "UUVNTcpLink", nullptr, u"VantorGame", 0x8, u"Engine", 13},
    {"UUVNXmppChat", "UObject", nullptr, u"VantorGame", 0x8, u"Engine", 29},
    {"UNavMeshGoal_AwayFromPosition", "UNavMeshPathGoalEvaluator", nullptr, u"VantorGame", 0x0, u"Engine", 1},
    {"UNavMeshGoal_FarthestNavInRange", "UNavMeshPathGoalEvaluator", nullptr, u"VantorGame", 0x0, u"Engine", 1},
    {"UNavMeshGoal_SquadFormation", "UNavMeshPathGoalEvaluator", nullptr, u"VantorGame", 0x0, u"Engine", 1},
    {"AUVNScout", "AUDKScout", nullptr, u"VantorGame", 0xc, u"Game", 0},
    {"UAICommand", "UGameAICommand", "AVantorAI", u"VantorGame", 0x0, u"Engine", 0},
    {"UAICmd_MoveToGoal_Mesh", "UAICommand", "AVantorAI", u"VantorGame", 0x0, u"Engine", 0},
    {"UAICmd_MoveToMesh", "UAICommand", "AVantorAI", u"VantorGame", 0x0, u"Engine", 0},
    {"UAIReactChannel", "UObject", nullptr, u"VantorGame", 0x0, u"Engine", 6},
    {"UAIReactChan_Timer", "UAIReactChannel", nullptr, u"VantorGame", 0x0, u"Engine", 1},
    {"UAIReactCondition_Base", "UObject", "AVantorAI", u"VantorGame", 0x1, u"Engine", 2},
    {"UAIReactCond_Conduit_Base", "UAIReactCondition_Base", "AVantorAI", u"VantorGame", 0x1, u"Engine", 0},
    {"UAIReactCond_NewEnemy", "UAIReactCond_Conduit_Base", "AVantorAI", u"VantorGame", 0x0, u"Engine", 0},
    {"UAIReactionManager", "UObject", "AVantorAI", u"VantorGame", 0x0, u"Engine", 16},
    {"UAIVisibilityManager", "UObject", nullptr, u"VantorGame", 0x0, u"Engine", 2},
    {"AVantorAI", "AGameAIController", nullptr, u"VantorGame", 0x4, u"AI", 37},
    {"AVantorBot", "AVantorAI", nullptr, u"VantorGame", 0x4, u"AI", 0},
    {"AVantorMob", "AVantorAI", nullptr, u"VantorGame", 0x4, u"AI", 0},
    {"AVantorNPC", "AVantorAI", nullptr, u"VantorGame", 0x4, u"AI", 0},
    {"AVantorSquad", "AInfo", nullptr, u"VantorGame", 0x0, u"Engine", 15},
    {"AVantorSquadFormation", "AInfo", nullptr, u"VantorGame", 0x0, u"Engine", 4},
    {"AGameplayRoute", "ARoute", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"AGameplayRouteNode", "APathNode", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UGameplayRouteNodeRenderingComponent", "UPrimitiveComponent", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"USeqAct_AIFactory", "USequenceAction", nullptr, u"VantorGame", 0x0, u"Engine", 5},
    {"USeqAct_AIMove", "USequenceAction", nullptr, u"VantorGame", 0x0, u"Engine", 1},
    {"USeqAct_SpecialAction", "USeqAct_Latent", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"USeqCond_IsUVNPawnSprint", "USequenceCondition", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"USeqEvt_BaggerActivated", "USequenceEvent", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"USeqEvt_TeamRoundEnd", "USequenceEvent", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"USeqEvt_TeamRoundStart", "USequenceEvent", nullptr, u"VantorGame", 0x0, u"Engine", 0},
    {"UUVNActorFactoryVantorAI", "UActorFactory", nullptr, u"VantorGame", 0x4, u"Editor", 0},
    {"UVantorSpecialAction", "UObject", nullptr, u"VantorGame", 0x1, u"Engine", 10},
    {"UVNNetSessions", "UObject", "UEngine", u"Engine", 0x8, u"Engine", 0},
    {"UVNNetDriver", "USubsystem", nullptr, u"Engine", 0x1000000d, u"Engine", 0},
    {"UVNChannel", "UObject", nullptr, u"Engine", 0x9, u"Engine", 0},
    {"UVNControlChannel", "UVNChannel", nullptr, u"Engine", 0x8, u"Engine", 0},
    {"UVNNetBaseLevel", "ULevelBase", nullptr, u"Engine", 0x10000009, u"Engine", 0},
    {"UVNNetworkLevel", "UVNNetBaseLevel", nullptr, u"Engine", 0x10000008, u"Engine", 0},
    {"UVNNetConnection", "UPlayer", nullptr, u"Engine", 0x1000000d, u"Engine", 0},
    {"UVNTcpNetDriver", "UVNNetDriver", nullptr, u"IpDrv", 0x1000000c, u"Engine", 0},
    {"UVNInternetLink", "UObject", nullptr, u"IpDrv", 0x8, u"Engine", 8},
    {"UVNTcpLink", "UVNInternetLink", nullptr, u"IpDrv", 0x8, u"Engine", 9},
    {"AVNNetworkLink", "AActor", nullptr, u"IpDrv", 0x8, u"Engine", 14},
    {"UVNTcpipConnection", "UVNNetConnection", nullptr, u"IpDrv", 0x1000000c, u"Engine", 0},
};
// The summands are the rows of VantorBase, VantorGame, Engine and IpDrv, 129 in all. A new class
// needs its summand raised here, and for the first two packages also the matching count in
// StartUpAndExitWithCountResult.
static_assert(std::size(ExpectedClasses) == 32 + 85 + 7 + 5);

// One native lookup table as the game must have registered it. The order of these rows carries no
// meaning, since EveryNativeLookupTextBindsAFunction looks up each table by its key.
struct FExpectedTable
{
    // With the prefix letter, because the lookup texts begin with the full C++ name and are built
    // from this field.
    const char* Class;
    // The name under which the table is filed, written out instead of derived from Class, so the
    // test can check that dropping the prefix letter really leads to it.
    const char* Key;
    // Bare function names, without class name or "exec". Their order is not compared: each is
    // searched through the whole table, and the list's length must equal the table's count.
    std::vector<const char*> Natives;
};

// The 32 tables of VantorGame, then the three that the game adds to IpDrv.
const FExpectedTable ExpectedTables[] = {
    {"AInterpActor_BasePlatform", "InterpActor_BasePlatform", {"IsStillOnClampedBase", "FixBasedPawn"}},
    {"ATurret",
     "Turret",
     {"TurretClampYaw", "GetPawnViewLocation", "GetPhysicalFireStartLoc", "UpdateDriver",
      "ToggleTurretPitchAlphaBlend"}},
    {"AVantorTurret", "VantorTurret", {"IsWithinRotationClamps", "UpdateForMovingBase"}},
    {"UUVNCheatManager", "UVNCheatManager", {"ForceLog"}},
    {"AUVNGame", "UVNGame", {"LoadDynamicPackage"}},
    {"AUVNGameReplicationInfo", "UVNGameReplicationInfo", {"OnSameTeam"}},
    {"UUVNGameViewportClient",
     "UVNGameViewportClient",
     {"FlashTaskBar", "ShowWindow", "HasFocus", "ShowBalloonNotification", "GetAvailableResolutions",
      "GetLoadPercentage"}},
    {"AUVNPawn",
     "UVNPawn",
     {"UpdateMeshTranslationOffset",
      "ShouldHeadTrackFocusPoint",
      "FitCollision",
      "IsEvading",
      "IsDoingSpecialMeleeAttack",
      "BS_SetForceAlwaysSlaveFlag",
      "BS_SetEarlyAnimEndNotify",
      "BS_SetAnimEndNotify",
      "BS_SetRootRotationOption",
      "BS_SetRootBoneAxisOptions",
      "BS_SetbZeroRootTranslation",
      "BS_ScalePlayRate",
      "BS_SetPlayRate",
      "BS_GetPlayRate",
      "BS_GetAnimDefaultLength",
      "BS_GetTimeLeft",
      "BS_GetPosition",
      "BS_SetPosition",
      "BS_Override",
      "BS_StopAll",
      "BS_SetPlayingFlag",
      "BS_Stop",
      "BS_SeqNodeBelongsTo",
      "BS_HasAnyWeight",
      "BS_IsPlaying",
      "BS_PlayByDuration",
      "BS_Play",
      "IsDoingASpecialAction",
      "IsDoingSpecialAction",
      "VantorCacheAnimNodes"}},
    {"AUVNPlayerController",
     "UVNPlayerController",
     {"CanDoSpecialAction", "CameraAnimHasEnoughSpace", "GetFPS", "ApplySystemSettings"}},
    {"AUVNPawnBase", "UVNPawnBase", {"GetPawnViewLocation"}},
    {"UUVNAnimBlendList", "UVNAnimBlendList", {"SetActiveChild"}},
    {"UUVNAnimTurnInPlace", "UVNAnimTurnInPlace", {"ResetRotation"}},
    {"AVantorNetwork", "VantorNetwork", {"SendPacket", "Open"}},
    {"UUVNNetSessions", "UVNNetSessions", {"EstablishDSNetwork", "EstablishVantorNetwork", "InitNetworks"}},
    {"UUVNTcpLink",
     "UVNTcpLink",
     {"RHMSecretCode", "SetAchievement", "IsAchieved", "SetCollection", "IsCollected", "InvenElementToCell",
      "InvenElementToCard", "MatchingResultName", "ShopResultName", "InviteResultName", "ResultCodeName",
      "PacketIDName", "SendPacket", "Open", "Listen", "IsIntialized"}},
    {"UUVNTcpLinkClient",
     "UVNTcpLinkClient",
     {"GetItemData",
      "ClearGameResult",
      "ClearUpdatedLevel",
      "ClearPartyInfo",
      "ClearInventoryInfo",
      "ClearUserInfo",
      "ClearRoomDetail",
      "S_EventsReq",
      "S_RHMForgotPwdReq",
      "S_QltBalanceReq",
      "S_CharPropertyResetReq",
      "S_CharPropertyReq",
      "S_FinalizeTxnReq",
      "S_InitTxnReq",
      "S_StarterPackReq",
      "S_ExpiredBoosterReq",
      "S_EquipBoosterReq",
      "S_ServerTimeReq",
      "S_ExpiredItemsReq",
      "S_ToggleExpressMatchReq",
      "S_ToggleGameIntrusionReq",
      "S_ToggleAutoAcquisitionReq",
      "S_ResultPickRewardsReq",
      "S_PartyForceOutReq",
      "S_PartyLeaveReq",
      "S_PartyJoinReq",
      "S_PartyInviteReq",
      "S_PartyCreateReq",
      "S_PartyMatchAns",
      "S_PartyMatchReq",
      "S_EquipCardReq",
      "S_MatchTeamUpAns",
      "S_MatchUnregisterReq",
      "S_MatchRegisterReq",
      "S_RoomForceOutReq",
      "S_RoomInviteRefusal",
      "S_RoomInviteReq",
      "S_RoomTeamSlotReq",
      "S_GachaReq",
      "S_TutorialReq",
      "S_EquipConsumableReq",
      "S_EquipAvatarReq",
      "S_CardCellReq",
      "S_ShopSaleItemReq",
      "S_PickCollectionReq",
      "S_RoomChangeStatusReq",
      "S_RoomBreakIntoReq",
      "S_RoomGameReadyReq",
      "S_RoomCharSelectReq",
      "S_RoomReadyReq",
      "S_RoomChangeTeamReq",
      "S_GameLeaveReq",
      "S_RoomLeaveReq",
      "S_RoomStartGameReq",
      "S_RoomJoinReq",
      "S_RoomModifyReq",
      "S_RoomCreateReq",
      "S_RoomListReq",
      "S_CreateUserReq",
      "S_LogoutReq",
      "S_UserID",
      "S_KeepAlive"}},
    {"UUVNTcpLinkDS",
     "UVNTcpLinkDS",
     {"GetItemData", "QuitMsgName", "ReasonName", "DSStatusName", "S_RoomInfoAns", "S_AchievementResult",
      "S_GameResult", "S_NewPlayerInfo", "S_UserQuit", "S_DSStatus", "S_DSInfo", "S_KeepAlive", "IsConnected"}},
    {"UUVNXmppChat",
     "UVNXmppChat",
     {"Invite",
      "RemoveBlock",
      "AddBlock",
      "RequestBlockList",
      "RemoveRosterGroup",
      "ChangeRosterGroup",
      "ReqJIDMessage",
      "SendPresence",
      "SendAddRosterAns",
      "FindRoster",
      "RemoveRoster",
      "ChangeRoster",
      "GetRosterList",
      "RosterListReq",
      "SendGroupMessage",
      "SwitchGroup",
      "LeaveMUC",
      "JoinMUC",
      "CreateMUC",
      "RoomListDetailReq",
      "RoomListReq",
      "SendMessage",
      "ExecCommand",
      "Disconnect",
      "Open",
      "LogLevel",
      "Resolve",
      "IpAddrToString",
      "EstablishJabberNetwork"}},
    {"UNavMeshGoal_AwayFromPosition", "NavMeshGoal_AwayFromPosition", {"NativeRecycle"}},
    {"UNavMeshGoal_FarthestNavInRange", "NavMeshGoal_FarthestNavInRange", {"RecycleInternal"}},
    {"UNavMeshGoal_SquadFormation", "NavMeshGoal_SquadFormation", {"ClearPositionList"}},
    {"UAIReactChannel",
     "AIReactChannel",
     {"NudgeChannel", "FindReactionByType", "UnSuppressReactionByType", "SuppressReactionByType", "UnSubscribe",
      "Subscribe"}},
    {"UAIReactChan_Timer", "AIReactChan_Timer", {"Subscribe"}},
    {"UAIReactCondition_Base", "AIReactCondition_Base", {"UnsubscribeAll", "SubscribeToMyChannels"}},
    {"UAIReactionManager",
     "AIReactionManager",
     {"GetChannelFor", "Wipe", "Initialize", "NudgeChannel", "NudgePerceptionChannel", "FindReactionByType",
      "UnSuppressReaction", "UnSuppressReactionsByType", "SuppressReaction", "UnSuppressChannel", "SuppressChannel",
      "UnSuppressAllChannels", "SuppressAllChannels", "SuppressReactionsByType", "UnSubscribe", "Subscribe"}},
    {"UAIVisibilityManager", "AIVisibilityManager", {"Reset", "NotifyPawnDestroy"}},
    {"AVantorAI",
     "VantorAI",
     {"ForceLog",
      "GetFinalTarget",
      "CanEvade",
      "GetAimError",
      "CanHitAttackTarget",
      "IsFriendlyBlockingFireLine",
      "GetDifficultyLevel",
      "GetRouteCacheDistance",
      "IsWithinTether",
      "ClearTether",
      "SetTetherInfo",
      "GetTetherActor",
      "GetTetherLocation",
      "IsTethered",
      "AssignAnchor",
      "IsLongRange",
      "IsMediumRange",
      "IsShortRange",
      "IsEnemyVisible",
      "IsMeleeRange",
      "GetEnemyLocation",
      "GetFireTargetLocation",
      "GetEnemyVisibleDuration",
      "HasEnemyWithinDistance",
      "HasValidTarget",
      "IsFriendly",
      "IsFriendlyPawn",
      "ShouldReEvaluateEnemyList",
      "SortLocalEnemyListByRating",
      "ProcessStimulus",
      "SeePlayer",
      "IgnoreNotifies",
      "GetNavigationPointsNear",
      "AbortCommand",
      "PopCommand",
      "PushCommand",
      "DumpPathConstraints"}},
    {"AVantorSquad",
     "VantorSquad",
     {"GetSquadCentroid", "AllMembers", "AllEnemies", "GetSquadLeaderLocation", "GetSquadLeaderPosition",
      "GetEnemyLastSeenTime", "GetEnemyLocationByIndex", "GetEnemyLocation", "GetEnemyIndex", "ShouldRemoveEnemy",
      "RemoveEnemy", "AddEnemy", "SetKnownEnemyInfo", "BroadcastStimulus", "ProcessStimulus"}},
    {"AVantorSquadFormation",
     "VantorSquadFormation",
     {"PickPositionsForSquadMembers", "ComputeActualSquadPositions", "GetBestUnusedPositionForAI",
      "GetNumSquadMembersThatUsePositions"}},
    {"USeqAct_AIFactory",
     "SeqAct_AIFactory",
     {"AddPawnToSetWatchListByIndex", "AddPawnToSetWatchList", "CanSpawnAtLocation", "NotifyCombatEntered",
      "NotifySpawnerDisabled"}},
    {"USeqAct_AIMove", "SeqAct_AIMove", {"ReachedGoal"}},
    {"UVantorSpecialAction",
     "VantorSpecialAction",
     {"GetIdealCameraOrigin", "BP2Vect", "Vect2BP", "RelativeToWorldOffset", "WorldToRelativeOffset",
      "ForcePawnRotation", "ResetFacePreciseRotation", "SetFacePreciseRotation", "SetReachPreciseDestination",
      "GetSpeedModifier"}},
    {"UVNInternetLink",
     "VNInternetLink",
     {"GetLocalIP", "StringToIpAddr", "IpAddrToString", "GetLastError", "Resolve", "DestorySockets", "ParseURL",
      "IsDataPending"}},
    {"UVNTcpLink",
     "VNTcpLink",
     {"ReadBinary", "ReadText", "SendBinary", "SendText", "IsConnected", "Close", "Open", "Listen", "BindPort"}},
    {"AVNNetworkLink",
     "VNNetworkLink",
     {"ReadBinary", "SendBinary", "IsConnected", "Close", "Open", "BindPort", "GetLocalIP", "StringToIpAddr",
      "IpAddrToString", "GetLastError", "Resolve", "DestorySockets", "ParseURL", "IsDataPending"}},
};

// The names of VantorGame, grouped by what raises them; Tick is raised by two classes and made once.
const char* const ExpectedNames[] = {
    "AccountRecordNtf",
    "AccumulatedRecordNtf",
    "AchievementRewardNTF",
    "Achievements",
    "AddPoints",
    "BoosterEffect",
    "ChangeTeamAns",
    "ChangeTeamNTF",
    "CharacterSettings",
    "CharAddPointsAns",
    "CharPropertyAddAns",
    "CharPropertyResetAns",
    "CharUpdatedLevelNTF",
    "CreateRoomAns",
    "CreateUserAns",
    "DSBrokerLoginNTF",
    "DSDisconnectPlayer",
    "DSNotPlay",
    "EndGameNTF",
    "EquipAvatarAns",
    "EquipBoosterAns",
    "EquipCardAns",
    "EquipCardCellAns",
    "EquipConsumableAns",
    "ErrorOccuredNTF",
    "EventsAns",
    "ExpiredBoosterAns",
    "ExpiredItemsAns",
    "FinalizeTxnAns",
    "GachaAns",
    "GameDataNtf",
    "GameResult",
    "InitTxnAns",
    "JoinRoomAns",
    "JoinRoomNTF",
    "Last10Records",
    "LeaveGameAns",
    "LeaveGameNTF",
    "LeaveRoomAns",
    "LeaveRoomNTF",
    "LoginAns",
    "LogoutAns",
    "MatchingData",
    "MatchRegisterAns",
    "MatchRoomJoinNTF",
    "MatchTeampUpAsk",
    "MatchTeamUpCanceled",
    "MatchTeamUpNTF",
    "MatchUnregisterAns",
    "ModifyRoomAns",
    "ModifyRoomNTF",
    "OptionFlags",
    "OptNoticeNtf",
    "PartyCreateAns",
    "PartyForceOutAns",
    "PartyForceOutNTF",
    "PartyInviteAns",
    "PartyInviteNTF",
    "PartyJoinAns",
    "PartyJoinNTF",
    "PartyLeaveAns",
    "PartyLeaveNTF",
    "PartyMatchAns",
    "PartyMatchAsk",
    "PartyMatchNTF",
    "PartyMatchResult",
    "PickCollectionAns",
    "QltBalanceAns",
    "ResetRoomDetail",
    "ResultPickRewardsAns",
    "ResultPickRewardsNTF",
    "RewardsAns",
    "RHMForgotPwdAns",
    "RoomBreakIntoAns",
    "RoomChangeStatusAns",
    "RoomChangeStatusNTF",
    "RoomForceClosedNTF",
    "RoomForceOutAns",
    "RoomForceOutNTF",
    "RoomInviteAns",
    "RoomInviteNTF",
    "RoomInviteRefusal",
    "RoomListAns",
    "RoomPickCollectionNTF",
    "RoomReadyAns",
    "RoomReadyNTF",
    "RoomTeamSlotAns",
    "RoomTeamSlotNTF",
    "RoomUpdatedLevelNTF",
    "SelectCharAns",
    "SelectCharNTF",
    "ServerTimeAns",
    "ShopItemsNtf",
    "ShopSaleAns",
    "StarterPackAns",
    "StartGameAns",
    "StartGameNTF",
    "StartResultNTF",
    "TutorialAns",
    "UpdatedInvenNtf",
    "UpdatedLevelNTF",
    "UpdatedMannerNTF",
    "UpdatePoints",
    "UserAchievements",
    "UserCollections",
    "UserDaily",
    "GameData",
    "KickUser",
    "NewPlayerInfo",
    "QuitDS",
    "RoomInfo",
    "Tick",
    "OnChangeState",
    "OnCommandErr",
    "OnContactChanged",
    "OnContactRemoved",
    "OnContactsAdded",
    "OnEstablished",
    "OnIncomingPresenceChanged",
    "OnJoinMUC",
    "OnLeftMUC",
    "OnLogin",
    "OnMessageChanged",
    "OnMUCUpdate",
    "OnRandomGroupName",
    "OnRecvAdminMessage",
    "OnRecvGroupMessage",
    "OnRecvInvite",
    "OnRecvMessage",
    "OnRecvRequestBlockList",
    "OnRoomInfoResult",
    "OnRoomListResult",
    "OnRosterError",
    "OnSubscriptionError",
    "OnSubscriptionRequest",
    "Resolved",
    "ResolveFailed",
    "Activate",
    "AI_AddDefaultSkill",
    "AIFactoryDisabled",
    "AutoAcquireEnemy",
    "AutoNotifyEnemy",
    "BaggerPlayLocalSound",
    "CalcWindHanger",
    "CanAttackAt",
    "CanDoSpecialAction",
    "CanMove",
    "CanRotate",
    "ClientSetLocationAndBase",
    "DisableAimOffset",
    "DoPickerAnim",
    "FindAvailableTeleportSpot",
    "GetAIInfo",
    "GetAimLocation",
    "GetBaseEnemyRating",
    "GetCurrentDifficultyLevel",
    "GetCustomAimOffset",
    "GetDriverIdealPosition",
    "GetDriverIdealRotation",
    "GetNPCPawnClassInMonsterTable",
    "GetPhysicalFireStartLoc",
    "GetSpawnSlot",
    "HandleSpawn",
    "Initialize",
    "NoticedEnemy",
    "NotifyEnemyBecameVisible",
    "NotifyLostEnemyVisibility",
    "PostAIFactorySpawned",
    "ReachedPrecisePosition",
    "RegisterFactory",
    "ScriptedDeath",
    "SetCombatMood",
    "SetPerceptionMood",
    "SetSquadName",
    "SetSquadRoute",
    "SetSquadRouteIndex",
    "ShouldActivate",
    "SpawnerSetTether",
    "SpawnFromAIFactoryHasDied",
    "StopBagger",
    "Suppress",
    "TeleportToLocation",
    "UnRegisterFactory",
    "UnSuppress",
    "VehicleScriptedDeath",
    "WantsSpawnNow",
    "AppendRoomInfo",
    "ApplyMorphHeal",
    "CanDoSkill",
    "CauseMuzzleFlash",
    "CauseMuzzleFlashLight",
    "ClearTether",
    "CompleteCommand",
    "Connect",
    "DeferredNotifyChangeAvatar",
    "DoSpecialAction",
    "EquipCellCircuitAns",
    "ForcePauseAndRepath",
    "GeneratePathTo",
    "GetBarrelLocationAndRotation",
    "GetDistanceFromSquadLeader",
    "GetHomingTarget",
    "GetIdealCameraOrigin",
    "GetPowerPerc",
    "GetTetherActor",
    "GetTetherLocation",
    "GiveDamage",
    "IncomingMissile",
    "InitPickupMeshEffects",
    "IsFireLineClear",
    "IsTethered",
    "LocalEndSpecialAction",
    "MuzzleFlashTimer",
    "NotifyChangeEquipmentInfo",
    "NotifyChangePawnClass",
    "NotifyEnemyHeard",
    "NotifyEnemySeen",
    "NotifyExtensionPoint",
    "NotifyKitPurchased",
    "NotifyLockOnTargetChanged",
    "NotifyMicroTxnAuthorizationResponse",
    "NotifyRoundReady",
    "NotifyTakeHitCmd",
    "OnChangeRoster",
    "OnRecvUserSearch",
    "OnRemoveRoster",
    "OutputFunction",
    "PrintTetherInfo",
    "RigidBodyWorldCollision",
    "ServerDictateSpecialAction",
    "ServerEndSpecialAction",
    "SetMoveGoal",
    "SetMovementMood",
    "SetTeamNum",
    "SetTetherInfo",
    "StartFiring",
    "StepAsideFor",
    "StopMuzzleFlash",
    "SuppressAll",
    "TakeUVNDamage",
    "TriggerBaggerActivatedEvent",
    "UnSuppressAll",
    "VantorCacheAnimNodes",
};
// Ties the list to its length, so a dropped or doubled line stops the build. The same 243 is
// compared with NumVantorGameNames in the name test, so a new name has to be entered in this list
// and in both numbers.
static_assert(std::size(ExpectedNames) == 243);

// The engine's start-up, as far as the registry goes: the registrants, then the name tables.
void StartUp()
{
    // Engine and IpDrv go before the game, whose classes derive from theirs: UUVNTcpLink, for
    // example, has UVNTcpLink of IpDrv as its super class. The order test calls the game's
    // registrant without these two.
    AutoInitializeRegistrantsEngine();
    AutoInitializeRegistrantsIpDrv();
    // The registrant takes a variable that the rest of StartUp makes no use of. That its value
    // stays 0 is checked by TheGameRegistrantKeepsItsArgumentAndASecondCallRegistersNothing.
    int32 Lookup = 0;
    // There is no separate call for VantorBase. The count test expects its 32 classes after
    // StartUp all the same, so they have to arrive through one of these calls.
    AutoInitializeRegistrantsVantorGame(Lookup);
    // The engine's names come first. The name test then expects VANTORGAME_Tick to be equal to
    // NAME_Tick, that is, the game's table shares an existing name and adds no second one.
    AutoGenerateNamesEngine();
    AutoGenerateNamesVantorGame();
}

// The class registered under a class's name without its prefix letter.
UClass* FindRegistered(const char* CppName)
{
    // Skips exactly one character, so CppName must not be empty. FNAME_Find looks the text up
    // without adding it to the name table, so asking for an unknown class leaves no new name
    // behind that could blur the name tests.
    return UClass::FindClass(FName(CppName + 1, FNAME_Find));
}

// Returns the row whose C++ name matches exactly, or null for a class outside the table. Callers
// use null as a filter for the engine classes that registration brings in as super classes. The
// parameter is a std::string, so a null name must be sorted out before the call, as AddInLinkOrder
// does for a missing within class.
const FExpectedClass* FindExpected(const std::string& CppName)
{
    for (const FExpectedClass& Expected : ExpectedClasses)
    {
        if (CppName == Expected.Name)
        {
            return &Expected;
        }
    }
    return nullptr;
}

// True for the two packages whose contents the table lists in full. Of Engine and IpDrv it lists
// just the game's additions, so a class from there without a row is no error.
bool IsGamePackage(const FString& Package)
{
    return Package == u"VantorBase" || Package == u"VantorGame";
}

// The link order that asking for the classes in table order gives: each request registers the within class,
// then the super class, before the class itself is linked.
void AddInLinkOrder(const FExpectedClass& Class, std::set<std::string>& Asked, std::vector<std::string>& Order)
{
    // The name is marked before the recursion and not after it. A class reached again, whether by
    // a later row or through its own within or super chain, returns at once, so each name enters
    // Order one time and a circular reference can't recurse without end.
    if (!Asked.insert(Class.Name).second)
    {
        return;
    }
    // Worked through for UUVNCheatManager: its within class AUVNPlayerController is visited first,
    // which visits its own super class AUVNPlayerControllerBase, whose parent has no row. Order
    // receives AUVNPlayerControllerBase, AUVNPlayerController, UUVNCheatManager, although the
    // first two have their rows further down the table. When those rows come up later, they add
    // nothing.
    for (const char* Next : {Class.Within, Class.Super})
    {
        // Next is null when the row has no within class. A name without a row ends this branch, as
        // its position isn't part of the comparison.
        if (const FExpectedClass* Row = Next ? FindExpected(Next) : nullptr)
        {
            AddInLinkOrder(*Row, Asked, Order);
        }
    }
    // Appended after both recursive calls, which is what puts the within and super classes in
    // front of the class that needs them.
    Order.emplace_back(Class.Name);
}

// Registers the game packages in a process that has registered nothing of them, and exits with 0 when their
// classes were linked in the order that the tables' request order gives.
[[noreturn]] void RegisterAndExitWithOrderResult()
{
    int32 Lookup = 0;
    // This must be the first registration in the process, as classes linked earlier would stand
    // earlier in the list. The VantorBase rows are part of Expected too, so the check passes just
    // when this one call also brings in that package.
    AutoInitializeRegistrantsVantorGame(Lookup);
    std::set<std::string> Asked;
    std::vector<std::string> Expected;
    for (const FExpectedClass& Class : ExpectedClasses)
    {
        // The filter applies to the starting rows. The recursion can still reach additions to
        // Engine and IpDrv: UVNNetworkLevelClient pulls in UVNNetBaseLevel and UVNNetworkLevel
        // ahead of itself. Additions that no game class needs stay out of Expected.
        if (IsGamePackage(Class.Package))
        {
            AddInLinkOrder(Class, Asked, Expected);
        }
    }
    std::vector<std::string> Order;
    for (const UClass* Class : UClass::GetRegisteredClasses())
    {
        // Keeps classes that have a row, whatever their package, to match what the recursion put
        // into Expected. Engine classes without a row are dropped, and so would be an unlisted
        // game class; that case is left to StartUpAndExitWithCountResult.
        if (FindExpected(Class->GetCppName()))
        {
            Order.emplace_back(Class->GetCppName());
        }
    }
    // Comparing the sizes first keeps the loop inside both vectors. If they differ, the loop body
    // does not run and the process exits with 1 without printing a class.
    bool bInOrder = Order.size() == Expected.size();
    for (std::size_t Index = 0; bInOrder && Index < Order.size(); ++Index)
    {
        bInOrder = Order[Index] == Expected[Index];
        if (!bInOrder)
        {
            // Printed for the first difference, after which the loop ends. One misplaced class
            // shifts the ones behind it, so later differences would mostly repeat the same cause.
            std::fprintf(stderr, "class %zu is %s, not %s\n", Index, Order[Index].c_str(), Expected[Index].c_str());
        }
    }
    // Ends the process with the verdict as its exit code, which is what EXPECT_EXIT in the calling
    // test examines. Google Test's expectations are not used here, as their failures would be
    // recorded in the child process.
    std::exit(bInOrder ? 0 : 1);
}

// Counts the registered classes of each package, in a fresh process after the whole start-up, and exits with 0
// when the game packages hold exactly the table's classes.
[[noreturn]] void StartUpAndExitWithCountResult()
{
    StartUp();
    // Keyed by a copy of the package's text. Indexing creates a missing key with the value 0, so a
    // package without any class compares as 0 below and needs no special case.
    std::map<std::u16string, int32> PerPackage;
    bool bAllExpected = true;
    for (const UClass* Class : UClass::GetRegisteredClasses())
    {
        const FString& Package = Class->GetPackageName();
        ++PerPackage[std::u16string(Package.View())];
        // Reports each surplus class and keeps going, so one run lists them all. A class missing
        // from the registry can't be seen in this loop and shows up as a wrong count.
        if (IsGamePackage(Package) && !FindExpected(Class->GetCppName()))
        {
            std::fprintf(stderr, "%s is not a class of the game packages\n", Class->GetCppName());
            bAllExpected = false;
        }
    }
    // The counts complete the membership check: when each registered game class has a row and the
    // numbers equal the table's 32 and 85, nothing is missing either, provided no class is
    // registered twice.
    const bool bCounts = PerPackage[u"VantorBase"] == 32 && PerPackage[u"VantorGame"] == 85;
    std::exit(bAllExpected && bCounts ? 0 : 1);
}

// Fixture for the tests that need the whole start-up behind them. The RegistryStartUp tests use
// plain TEST, because they decide for themselves which start-up calls are made.
class Registry : public testing::Test
{
protected:
    // Runs before each test of the fixture, so tests sharing a process repeat the start-up. That
    // works as long as a repeated call changes nothing, which the second-call tests of
    // RegistryStartUp check for the game's registrant and name table.
    void SetUp() override { StartUp(); }
};
} // namespace

// Goes through the table row by row and reads the data back from the registered class. The EXPECT
// checks let one run report several wrong fields, while the ASSERT checks guard pointers that the
// following lines use and end the whole test, so rows behind a missing class are not examined in
// that run.
TEST_F(Registry, EveryClassHasItsRegistrationData)
{
    for (const FExpectedClass& Expected : ExpectedClasses)
    {
        SCOPED_TRACE(Expected.Name);
        const UClass* Class = FindRegistered(Expected.Name);
        ASSERT_NE(Class, nullptr);
        // Checks the lookup itself as well: the class was found by its name without the prefix,
        // and here the full name has to match, so a class with another prefix letter fails.
        EXPECT_STREQ(Class->GetCppName(), Expected.Name);
        // Only the prefix letter goes: "SeqCond_IsUVNPawnSprint", "VNTcpLink".
        EXPECT_EQ(Class->GetName(), FString::FromUtf8(Expected.Name + 1));
        EXPECT_EQ(Class->GetPackageName(), Expected.Package);
        ASSERT_NE(Class->GetSuperClass(), nullptr);
        EXPECT_STREQ(Class->GetSuperClass()->GetCppName(), Expected.Super);
        ASSERT_NE(Class->GetWithinClass(), nullptr);
        // A null in the row becomes "UObject" here, because a class without a particular within
        // class still reports one. UUVNPlayerInput has to give "AUVNPlayerController", AVantorMob
        // gives "UObject".
        EXPECT_STREQ(Class->GetWithinClass()->GetCppName(), Expected.Within ? Expected.Within : "UObject");
        EXPECT_EQ(Class->GetClassFlags(), Expected.Flags);
        // The same value holds for all rows, so it is written here and has no column in the table.
        EXPECT_EQ(Class->GetCastFlags(), 0u);
        // Equality again: a further object flag on a class object fails the row, not just a
        // missing RF_NativeClassObject.
        EXPECT_EQ(Class->GetObjectFlags(), RF_NativeClassObject);
        EXPECT_EQ(Class->GetConfigName(), Expected.Config);
        const FNativeFunctionLookup* Table = FNativeLookupMap::Find(Class->GetFName());
        // The conditional keeps CountNatives away from a null table. It also means that a class
        // expected to have natives fails with 0 when its table was not registered, instead of
        // crashing the test.
        EXPECT_EQ(Table ? CountNatives(Table) : 0, Expected.NumNatives);
    }
}

// Checks the size that registration passes on for classes without members of their own. A wrong
// size would matter to anything that lays out or copies objects by it, and the table of expected
// data has no column for it.
TEST_F(Registry, ClassesThatAddNoMembersRegisterTheirParentsSize)
{
    // Each pair is a class and its direct parent. Parents such as ASimpleGame and UObject have no
    // row in ExpectedClasses; FindRegistered asks the live registry and doesn't need one.
    const std::pair<const char*, const char*> SameSize[] = {
        {"UUVNTcpLinkChat", "UUVNTcpLink"}, {"AVantorMob", "AVantorAI"}, {"AVantorNPC", "AVantorAI"},
        {"AVantorBaseInfo", "ASimpleGame"}, {"UVantorTypes", "UObject"}, {"UNetworkTypes", "UObject"},
    };
    for (const auto& [Name, Parent] : SameSize)
    {
        SCOPED_TRACE(Name);
        const UClass* Class = FindRegistered(Name);
        const UClass* ParentClass = FindRegistered(Parent);
        ASSERT_NE(Class, nullptr);
        ASSERT_NE(ParentClass, nullptr);
        EXPECT_EQ(Class->GetPropertiesSize(), ParentClass->GetPropertiesSize());
    }
    // A class that adds members grows.
    EXPECT_GT(FindRegistered("UUVNTcpLinkClient")->GetPropertiesSize(),
              FindRegistered("UUVNTcpLink")->GetPropertiesSize());
}

// Compares the registered lookup tables with ExpectedTables text by text. Equal counts together
// with one match for each expected text mean that a table holds no further entry, as long as a row
// doesn't name a native twice.
TEST_F(Registry, EveryNativeLookupTextBindsAFunction)
{
    // Two sums, because the game's own tables and those it adds to IpDrv are checked against
    // separate totals at the end.
    int32 NumGameNatives = 0;
    int32 NumIpDrvNatives = 0;
    for (const FExpectedTable& Expected : ExpectedTables)
    {
        SCOPED_TRACE(Expected.Class);
        UClass* Class = FindRegistered(Expected.Class);
        ASSERT_NE(Class, nullptr);
        // Confirms that the key written in the row is the name of this class, so that the table
        // fetched with it on the next line belongs to the class and not to a near namesake.
        EXPECT_EQ(Class->GetFName(), FName(Expected.Key, FNAME_Find));
        const FNativeFunctionLookup* Table = FNativeLookupMap::Find(FName(Expected.Key, FNAME_Find));
        ASSERT_NE(Table, nullptr);
        EXPECT_EQ(CountNatives(Table), static_cast<int32>(Expected.Natives.size()));
        (Class->GetPackageName() == u"IpDrv" ? NumIpDrvNatives : NumGameNatives) += CountNatives(Table);
        for (const char* Native : Expected.Natives)
        {
            // The full text of an entry is class, "exec" and function: "ATurret" and
            // "TurretClampYaw" give "ATurretexecTurretClampYaw". The class part keeps natives of
            // the same name apart, such as Open in both AVantorNetwork and UUVNTcpLink.
            const std::string Text = std::string(Expected.Class) + "exec" + Native;
            SCOPED_TRACE(Text);
            int32 NumMatches = 0;
            // A table has no stored length; an entry with a null Name marks its end. The loop
            // doesn't stop at a match, so a text entered twice is counted twice.
            for (const FNativeFunctionLookup* Entry = Table; Entry->Name; ++Entry)
            {
                if (std::strcmp(Entry->Name, Text.c_str()) == 0)
                {
                    ++NumMatches;
                    EXPECT_NE(Entry->Pointer, nullptr);
                }
            }
            // Zero means a missing or misspelt entry, two or more a doubled one. The surrounding
            // traces name the class and the text.
            EXPECT_EQ(NumMatches, 1);
        }
    }
    // Sums over the tables as registered, not over the expected lists. For IpDrv they are 8 + 9 +
    // 14 = 31.
    EXPECT_EQ(NumGameNatives, 282);
    EXPECT_EQ(NumIpDrvNatives, 31);

    // The engine's own table leads with the game's one addition.
    const FNativeFunctionLookup* EngineTable = FNativeLookupMap::Find(FName("GameEngine", FNAME_Find));
    // UGameEngine has no row in either table, so its addition is checked here by hand. The
    // following check on Name rules out a table whose first entry is already the end mark.
    ASSERT_NE(EngineTable, nullptr);
    ASSERT_NE(EngineTable->Name, nullptr);
    EXPECT_STREQ(EngineTable->Name, "UGameEngineexecVNNet_SendUserID");
    EXPECT_NE(EngineTable->Pointer, nullptr);
}

// Follows one native from script's side: FindFunction is given the bare name, and the function it
// returns must carry the pointer of the entry with the full text. The test above looks at the
// tables alone and would not notice a binding that picks the wrong entry.
TEST_F(Registry, BindingANativeByNameGivesTheTablesFunction)
{
    UClass* Client = FindRegistered("UUVNTcpLinkClient");
    const UFunction* Function = Client->FindFunction(FName("S_RoomCreateReq"));
    ASSERT_NE(Function, nullptr);
    EXPECT_EQ(Function->Kind, EFunctionKind::Native);
    const FNativeFunctionLookup* Table = FNativeLookupMap::Find(FName("UVNTcpLinkClient", FNAME_Find));
    const FNativeFunctionLookup* Entry = Table;
    // Stops at the matching entry or at the end mark, whichever comes first, so a missing text
    // does not run past the table.
    while (Entry->Name && std::strcmp(Entry->Name, "UUVNTcpLinkClientexecS_RoomCreateReq") != 0)
    {
        ++Entry;
    }
    EXPECT_EQ(Function->Native, Entry->Pointer);
    // The same path for the game's addition to an engine class, again asked for by the part of its
    // text behind "exec".
    const UFunction* SendUserID = FindRegistered("UGameEngine")->FindFunction(FName("VNNet_SendUserID"));
    ASSERT_NE(SendUserID, nullptr);
    EXPECT_EQ(SendUserID->Kind, EFunctionKind::Native);
}

// Compares the constants with ExpectedNames in both directions, then with the engine's name table.
// The .inl file is a list of VANTORGAME_NAME entries, so it can be included with whatever meaning
// the macro is given just before.
TEST_F(Registry, EveryNameConstantHoldsItsTextAsTheEnginesOwnName)
{
    std::map<std::string, const FName*> Constants;
// For Tick this expands to an entry with the key "Tick" and the address of VANTORGAME_Tick. The
// text and the constant thus come from the same token, and what remains to be tested is the value
// the start-up stored in the constant.
#define VANTORGAME_NAME(Text) Constants.emplace(#Text, &VANTORGAME_##Text);
#include "Development/Src/VantorGame/Src/Package/VantorGameNames.inl"
#undef VANTORGAME_NAME
    // A map keeps one entry for each key, so a text listed twice in the .inl file would make this
    // smaller than the number of its lines. With equal sizes and each expected name found below,
    // neither side has a name the other lacks.
    EXPECT_EQ(Constants.size(), std::size(ExpectedNames));
    EXPECT_EQ(NumVantorGameNames, 243);
    // Collects the name-table indices to show at the end that no two constants share one.
    std::set<int32> Indices;
    for (const char* Text : ExpectedNames)
    {
        SCOPED_TRACE(Text);
        const auto Found = Constants.find(Text);
        ASSERT_NE(Found, Constants.end());
        const FName Name = *Found->second;
        // Compared as text, so upper and lower case must match too: the list has both
        // "GameDataNtf" and "JoinRoomNTF" endings.
        EXPECT_EQ(Name.ToUtf8(), Text);
        // The index comparison is stricter than the text. The FNAME_Find lookup adds nothing, so
        // it can succeed just because the start-up has already entered the name, and the constant
        // has to refer to that same entry.
        EXPECT_EQ(Name.GetIndex(), FName(Text, FNAME_Find).GetIndex());
        Indices.insert(Name.GetIndex());
    }
    EXPECT_EQ(Indices.size(), std::size(ExpectedNames));
    EXPECT_EQ(VANTORBASE_InsertData.ToUtf8(), "InsertData");
    EXPECT_EQ(VANTORBASE_InsertData.GetIndex(), FName("InsertData", FNAME_Find).GetIndex());
    // This name belongs to VantorBase and has its own constant, so it must not be among the 243 of
    // VantorGame.
    EXPECT_FALSE(Indices.contains(VANTORBASE_InsertData.GetIndex()));
    // A text the engine knows already gives the engine's own name.
    EXPECT_EQ(VANTORGAME_Tick, FName(NAME_Tick));
}

// EXPECT_EXIT runs the statement in a child process, so the std::exit in it ends the child and the
// test program goes on. What the child registers is not seen by later tests.
TEST(RegistryStartUp, TheGamePackagesHoldExactlyTheirClasses)
{
    EXPECT_EXIT(StartUpAndExitWithCountResult(), testing::ExitedWithCode(0), "");
}

// Separate from the count test because it needs a different beginning: the game's registrant
// alone, without the engine's calls before it. Success is exit code 0, and a misplaced class is
// named on stderr.
TEST(RegistryStartUp, RegistrantsAskForTheClassesInTheirFixedOrder)
{
    EXPECT_EXIT(RegisterAndExitWithOrderResult(), testing::ExitedWithCode(0), "");
}

// Takes a snapshot after the first call and compares it after the second. Pointers are compared
// along with the number of classes, so a second call that replaced a class or a table by an equal
// one would fail as well.
TEST(RegistryStartUp, TheGameRegistrantKeepsItsArgumentAndASecondCallRegistersNothing)
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    EXPECT_EQ(Lookup, 0);
    std::vector<UClass*> Classes;
    std::vector<const FNativeFunctionLookup*> Tables;
    // Null results are stored like others. Most rows have no lookup table, and the comparison
    // below asks whether the answer stayed the same, so null before and null after is a pass.
    for (const FExpectedClass& Expected : ExpectedClasses)
    {
        Classes.push_back(FindRegistered(Expected.Name));
        Tables.push_back(FNativeLookupMap::Find(FName(Expected.Name + 1, FNAME_Find)));
    }
    // Counts the whole registry and not just the table's rows, so an extra class that has no row
    // is noticed too.
    const std::size_t NumRegistered = UClass::GetRegisteredClasses().size();
    AutoInitializeRegistrantsVantorGame(Lookup);
    EXPECT_EQ(UClass::GetRegisteredClasses().size(), NumRegistered);
    for (std::size_t Index = 0; Index < std::size(ExpectedClasses); ++Index)
    {
        SCOPED_TRACE(ExpectedClasses[Index].Name);
        EXPECT_EQ(FindRegistered(ExpectedClasses[Index].Name), Classes[Index]);
        EXPECT_EQ(FNativeLookupMap::Find(FName(ExpectedClasses[Index].Name + 1, FNAME_Find)), Tables[Index]);
    }
}

// The constants are variables that the second run may write again, so their values are copied out
// between the two runs. Reading them once at the end would compare the second run with itself.
TEST(RegistryStartUp, ASecondNameTableRunYieldsTheSameNames)
{
    AutoGenerateNamesVantorGame();
    // Each vector starts with the VantorBase constant, followed by the VantorGame ones in the
    // order of the .inl file. Both are filled from the same list, so equal positions hold the same
    // constant.
    std::vector<FName> First{VANTORBASE_InsertData};
#define VANTORGAME_NAME(Text) First.push_back(VANTORGAME_##Text);
#include "Development/Src/VantorGame/Src/Package/VantorGameNames.inl"
#undef VANTORGAME_NAME
    AutoGenerateNamesVantorGame();
    std::vector<FName> Second{VANTORBASE_InsertData};
#define VANTORGAME_NAME(Text) Second.push_back(VANTORGAME_##Text);
#include "Development/Src/VantorGame/Src/Package/VantorGameNames.inl"
#undef VANTORGAME_NAME
    EXPECT_EQ(Second, First);
}

// Climbs from the game info class to UObject and requires each step to be the next class of the
// chain, so a class slipped in between fails as much as a missing one. The size is compared in
// ClassesThatAddNoMembersRegisterTheirParentsSize.
TEST(RegistryStartUp, TheGameInfoClassExtendsTheEngineChainWithoutGrowing)
{
    int32 Lookup = 0;
    // Calls the VantorBase registrant by itself. The engine classes of the chain must therefore be
    // registered once this call returns, without a call of the engine's registrant in this test.
    AutoInitializeRegistrantsVantorBase(Lookup);
    const UClass* Class = FindRegistered("AVantorBaseInfo");
    ASSERT_NE(Class, nullptr);
    for (const char* Expected : {"ASimpleGame", "AGameInfo", "AInfo", "AActor"})
    {
        // Class moves up one level on each pass and the ASSERT stops before a null would be used.
        // After the loop it stands at AActor, whose parent is checked last.
        Class = Class->GetSuperClass();
        ASSERT_NE(Class, nullptr);
        EXPECT_STREQ(Class->GetCppName(), Expected);
        EXPECT_EQ(Class->GetPackageName(), u"Engine") << Expected;
    }
    EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
}

// Ties the registered class data to what the world does with it: spawning must refuse the abstract
// class and say so in the log.
TEST_F(Registry, AnAbstractActorClassIsNotSpawned)
{
    // Has to exist before the spawn, since the check further down searches it for the warning.
    FRecordingLog Log;
    UWorld* World = ConstructObject<UWorld>();
    // The weapon is abstract; only script's subclasses have objects.
    EXPECT_EQ(World->SpawnActor(FindRegistered("AUVNWeapon"), FVector(), FRotator()), nullptr);
    // The message has the name without the prefix letter, so "AUVNWeapon" appears as "UVNWeapon".
    EXPECT_TRUE(Log.Contains(NAME_Warning, "SpawnActor failed because class UVNWeapon is abstract"));
    // The counterpart with the same world and the same arguments. It shows that the null above
    // comes from the class and not from a world in which nothing can be spawned.
    EXPECT_NE(World->SpawnActor(FindRegistered("AVantorTeamInfo"), FVector(), FRotator()), nullptr);
}
