/*
 * Registers the game package's classes together with the lookup tables of those that have natives.
 * The base package goes first, then one fixed sequence made of two kinds of call: RegisterClasses
 * takes a run of classes without a table, and RegisterNatives takes a single class that has one.
 * The sequence is written out by hand, so a new class takes part only once it is added here and
 * its header is included above.
 */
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
#include "Development/Src/VantorGame/Src/Framework/VantorTypes.h"
#include "Development/Src/VantorGame/Src/Lobby/UVNTcpLinkClient.h"
#include "Development/Src/VantorGame/Src/Network/NetworkTypes.h"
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

// The list names 85 classes, 53 of them plain and 32 with a table. Lookup is only passed through
// to the base registrant, which ignores it.
void AutoInitializeRegistrantsVantorGame(int32& Lookup)
{
    // The engine's UDKBase classes register through their own StaticClass accessors, as the game's
    // classes that derive from them ask for them.
    AutoInitializeRegistrantsVantorBase(Lookup);
    // In the package's fixed order; a class with natives has its table registered right after it.
    RegisterClasses<AVantorSpawner, AVantorSpawnerDestination, AVantorTeamInfo, UVNNetworkLevelClient>();
    // A class with a table interrupts the run of plain ones. When a plain class gains natives,
    // split its run at that point and give it its own RegisterNatives call there; moving it to the
    // end would change the order of everything after it.
    RegisterNatives<AInterpActor_BasePlatform>();
    RegisterNatives<ATurret>();
    RegisterNatives<AVantorTurret>();
    RegisterNatives<UUVNCheatManager>();
    RegisterNatives<AUVNGame>();
    RegisterNatives<AUVNGameReplicationInfo>();
    RegisterNatives<UUVNGameViewportClient>();
    // The plain run resumes here for two classes and stops again, because the next class in the
    // order has a table.
    RegisterClasses<UUVNMapInfo, AUVNPawnBaggerBase>();
    RegisterNatives<AUVNPawn>();
    RegisterNatives<AUVNPlayerController>();
    RegisterClasses<UUVNPlayerInput, AUVNVehicle, UVantorTypes, AUVNGameBase>();
    // AUVNPawnBase stands after AUVNPawn. Bases need not be listed first, since StaticClass brings
    // a class's super along; the place in this list says nothing about inheritance.
    RegisterNatives<AUVNPawnBase>();
    RegisterClasses<AUVNPickupFactory, AUVNPlayerControllerBase, AUVNPlayerReplicationInfo, AUVNVehicleBase, AUVNWeapon,
                    UUVNAnimAimOffset, UUVNAnimBlendAnimsByDirection, UUVNAnimBlendByDirection, UUVNAnimBlendByFall,
                    UUVNAnimBlendByJump, UUVNAnimBlendByPosture, UUVNAnimBlendByWeapon,
                    UUVNAnimBlendDirectionalMimicry>();
    // Sits between two runs of animation classes because it has a table and they do not.
    RegisterNatives<UUVNAnimBlendList>();
    RegisterClasses<UUVNAnimJumpLeanOffset, UUVNAnimMovementNode, UUVNAnimNodeBlendBySpeedMimicry,
                    UUVNAnimSyncdLayerDirectionOffset>();
    // The _Player and _Rotator variants have no table entry of their own and follow in the plain
    // run below.
    RegisterNatives<UUVNAnimTurnInPlace>();
    RegisterClasses<UUVNAnimTurnInPlace_Player, UUVNAnimTurnInPlace_Rotator, UUVNSkelControl_FootPlacement,
                    UUVNSkelControl_FootPlanting, UUVNSkelControl_Spring>();
    // The table is the NATIVES list in VantorNetwork.cpp, which binds Open and SendPacket. The
    // super class AVNNetworkLink is not named in this list; it is registered through this class's
    // StaticClass.
    RegisterNatives<AVantorNetwork>();
    // UVNControlChannelClient changes behaviour through a C++ override, DiscardPacket, and not
    // through script natives, so it needs no table. The same holds for UVNNetworkLevelClient in
    // the first run.
    RegisterClasses<UVNControlChannelClient, UNetworkTypes>();
    RegisterNatives<UUVNNetSessions>();
    RegisterNatives<UUVNTcpLink>();
    // The one link class here without a table, which is why it is a run of one between calls to
    // RegisterNatives.
    RegisterClasses<UUVNTcpLinkChat>();
    RegisterNatives<UUVNTcpLinkClient>();
    RegisterNatives<UUVNTcpLinkDS>();
    RegisterNatives<UUVNXmppChat>();
    RegisterNatives<UNavMeshGoal_AwayFromPosition>();
    RegisterNatives<UNavMeshGoal_FarthestNavInRange>();
    RegisterNatives<UNavMeshGoal_SquadFormation>();
    RegisterClasses<AUVNScout, UAICommand, UAICmd_MoveToGoal_Mesh, UAICmd_MoveToMesh>();
    RegisterNatives<UAIReactChannel>();
    RegisterNatives<UAIReactChan_Timer>();
    RegisterNatives<UAIReactCondition_Base>();
    // These two conditions are registered plain, while UAIReactCondition_Base just before them has
    // a table.
    RegisterClasses<UAIReactCond_Conduit_Base, UAIReactCond_NewEnemy>();
    RegisterNatives<UAIReactionManager>();
    RegisterNatives<UAIVisibilityManager>();
    RegisterNatives<AVantorAI>();
    // The bot, mob and NPC classes add no table here, unlike AVantorAI before them.
    RegisterClasses<AVantorBot, AVantorMob, AVantorNPC>();
    RegisterNatives<AVantorSquad>();
    RegisterNatives<AVantorSquadFormation>();
    RegisterClasses<AGameplayRoute, AGameplayRouteNode, UGameplayRouteNodeRenderingComponent>();
    // This class comes from the Spawning directory and the next from AI: the sequence follows the
    // package's order, not the source tree, so do not regroup it by directory.
    RegisterNatives<USeqAct_AIFactory>();
    RegisterNatives<USeqAct_AIMove>();
    RegisterClasses<USeqAct_SpecialAction, USeqCond_IsUVNPawnSprint, USeqEvt_BaggerActivated, USeqEvt_TeamRoundEnd,
                    USeqEvt_TeamRoundStart, UUVNActorFactoryVantorAI>();
    RegisterNatives<UVantorSpecialAction>();
}
