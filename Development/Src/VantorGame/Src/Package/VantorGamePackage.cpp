#include "VantorGamePackage.h"

#include "VantorBasePackage.h"

#include "Development/Src/VantorGame/Src/AI/AICommand.h"
#include "Development/Src/VantorGame/Src/AI/AIReactionManager.h"
#include "Development/Src/VantorGame/Src/AI/AIVisibilityManager.h"
#include "Development/Src/VantorGame/Src/AI/BasePlatform.h"
#include "Development/Src/VantorGame/Src/AI/NavMeshGoals.h"
#include "Development/Src/VantorGame/Src/AI/SeqAct_AIMove.h"
#include "Development/Src/VantorGame/Src/AI/SeqAct_SpecialAction.h"
#include "Development/Src/VantorGame/Src/AI/Turret.h"
#include "Development/Src/VantorGame/Src/AI/VantorAI.h"
#include "Development/Src/VantorGame/Src/AI/VantorSquad.h"
#include "Development/Src/VantorGame/Src/AI/VantorSquadFormation.h"
#include "Development/Src/VantorGame/Src/Agent/UVNTcpLinkDS.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimAimOffset.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimBlendNodes.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimDirectionalNodes.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimMovementNode.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimTurnInPlace.h"
#include "Development/Src/VantorGame/Src/Animation/UVNSkelControls.h"
#include "Development/Src/VantorGame/Src/Chat/XmppChat.h"
#include "Development/Src/VantorGame/Src/Framework/SeqEvtRoundEvents.h"
#include "Development/Src/VantorGame/Src/Framework/UVNCheatManager.h"
#include "Development/Src/VantorGame/Src/Framework/UVNGame.h"
#include "Development/Src/VantorGame/Src/Framework/UVNGameReplicationInfo.h"
#include "Development/Src/VantorGame/Src/Framework/UVNGameViewportClient.h"
#include "Development/Src/VantorGame/Src/Framework/UVNPlayerReplicationInfo.h"
#include "Development/Src/VantorGame/Src/Lobby/UVNTcpLinkClient.h"
#include "Development/Src/VantorGame/Src/Network/UVNNetSessions.h"
#include "Development/Src/VantorGame/Src/Network/UVNTcpLink.h"
#include "Development/Src/VantorGame/Src/Network/VNNetworkLevelClient.h"
#include "Development/Src/VantorGame/Src/Network/VantorNetwork.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPawnBaggerBase.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNScout.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNWeapon.h"
#include "Development/Src/VantorGame/Src/Pawn/VantorSpecialAction.h"
#include "Development/Src/VantorGame/Src/Spawning/SeqAct_AIFactory.h"
#include "Development/Src/VantorGame/Src/Spawning/UVNActorFactoryVantorAI.h"
#include "Development/Src/VantorGame/Src/Spawning/VantorSpawner.h"
#include "Platform/Script/Natives.h"

namespace
{
// Asks for each class in turn; each StaticClass registers its class (and its within and super classes) once.
template <typename... TClasses>
void RegisterClasses()
{
    ((void)TClasses::StaticClass(), ...);
}
} // namespace

void AutoInitializeRegistrantsVantorGame(int32& Lookup)
{
    // The engine's UDKBase classes register through their own StaticClass accessors, as the game's
    // classes that derive from them ask for them.
    AutoInitializeRegistrantsVantorBase(Lookup);
    RegisterClasses<AVantorTeamInfo, AUVNGameReplicationInfo, AUVNPawnBaggerBase, AUVNPawn, AUVNPlayerController,
                    UUVNPlayerInput, AUVNVehicle, AUVNPawnBase, AUVNPickupFactory, AUVNPlayerControllerBase,
                    AUVNPlayerReplicationInfo, AUVNVehicleBase, AUVNWeapon, UUVNAnimAimOffset,
                    UUVNAnimBlendAnimsByDirection, UUVNAnimBlendByDirection, UUVNAnimBlendByFall, UUVNAnimBlendByJump,
                    UUVNAnimBlendByPosture, UUVNAnimBlendByWeapon, UUVNAnimBlendDirectionalMimicry, UUVNAnimBlendList,
                    UUVNAnimJumpLeanOffset, UUVNAnimMovementNode, UUVNAnimNodeBlendBySpeedMimicry,
                    UUVNAnimSyncdLayerDirectionOffset, UUVNAnimTurnInPlace, UUVNAnimTurnInPlace_Player,
                    UUVNAnimTurnInPlace_Rotator, UUVNSkelControl_FootPlacement, UUVNSkelControl_FootPlanting,
                    UUVNSkelControl_Spring, UUVNXmppChat, AUVNScout, AVantorAI, USeqCond_IsUVNPawnSprint,
                    UVantorSpecialAction>();
    RegisterClasses<AVantorBot, AVantorNPC, AVantorMob, UAICommand, UAICmd_MoveToGoal_Mesh, UAICmd_MoveToMesh,
                    UAIVisibilityManager, UAIReactionManager, UAIReactChannel, UAIReactChan_Timer,
                    UAIReactCondition_Base, UAIReactCond_Conduit_Base, UAIReactCond_NewEnemy, AVantorSquad,
                    AGameplayRoute, AGameplayRouteNode, UGameplayRouteNodeRenderingComponent, USeqAct_AIMove>();
    RegisterNatives<AVantorAI>();
    RegisterNatives<AVantorSquad>();
    RegisterNatives<UAIReactionManager>();
    RegisterNatives<UAIReactChannel>();
    RegisterNatives<UAIReactChan_Timer>();
    RegisterNatives<UAIReactCondition_Base>();
    RegisterNatives<UAIVisibilityManager>();
    RegisterClasses<AUVNGameBase, AUVNGame, UUVNGameViewportClient, UUVNCheatManager, UUVNMapInfo,
                    USeqEvt_TeamRoundStart, USeqEvt_TeamRoundEnd, USeqEvt_BaggerActivated>();
    RegisterClasses<ATurret, AVantorTurret, AInterpActor_BasePlatform, USeqAct_AIFactory, AVantorSpawner,
                    AVantorSpawnerDestination, UUVNActorFactoryVantorAI, USeqAct_SpecialAction, AVantorSquadFormation,
                    UNavMeshGoal_SquadFormation, UNavMeshGoal_FarthestNavInRange, UNavMeshGoal_AwayFromPosition>();
    RegisterNatives<AVantorSquadFormation>();
    RegisterNatives<UNavMeshGoal_SquadFormation>();
    RegisterNatives<UNavMeshGoal_FarthestNavInRange>();
    RegisterNatives<UNavMeshGoal_AwayFromPosition>();
    RegisterNatives<USeqAct_AIMove>();
    RegisterNatives<USeqAct_AIFactory>();
    RegisterNatives<ATurret>();
    RegisterNatives<AVantorTurret>();
    RegisterNatives<AInterpActor_BasePlatform>();
    RegisterNatives<AUVNGame>();
    RegisterNatives<UUVNGameViewportClient>();
    RegisterNatives<UUVNCheatManager>();
    RegisterNatives<AUVNGameReplicationInfo>();
    RegisterNatives<AUVNPawn>();
    RegisterNatives<AUVNPlayerController>();
    RegisterNatives<UUVNAnimBlendList>();
    RegisterNatives<UUVNAnimTurnInPlace>();
    RegisterNatives<UUVNXmppChat>();
    UVNNetworkLevelClient::StaticClass();
    AVantorNetwork::StaticClass();
    RegisterNatives<AVantorNetwork>();
    UVNControlChannelClient::StaticClass();
    UUVNNetSessions::StaticClass();
    RegisterNatives<UUVNNetSessions>();
    UUVNTcpLink::StaticClass();
    RegisterNatives<UUVNTcpLink>();
    UUVNTcpLinkChat::StaticClass();
    UUVNTcpLinkClient::StaticClass();
    RegisterNatives<UUVNTcpLinkClient>();
    UUVNTcpLinkDS::StaticClass();
    RegisterNatives<UUVNTcpLinkDS>();
    RegisterNatives<UVantorSpecialAction>();
}
