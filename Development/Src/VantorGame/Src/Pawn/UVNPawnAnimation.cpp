// The pawn's animation side: the cache of the tree's game nodes and controls, the body-stance natives that
// play and adjust animations on the three body-stance slots, and the special-action queries.
#include "UVNPawn.h"
#include "VantorSpecialAction.h"

#include "Development/Src/VantorGame/Src/Animation/UVNAnimAimOffset.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimBlendNodes.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimMovementNode.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimTurnInPlace.h"
#include "Development/Src/VantorGame/Src/Animation/UVNSkelControls.h"
#include "Platform/Animation/AnimNodeSequence.h"
#include "Platform/Animation/AnimNodeSlot.h"
#include "Platform/Animation/AnimSequence.h"
#include "Platform/Animation/SkelControl.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"
#include "Platform/World/World.h"

#include <algorithm>

// Finds the pawn's animation nodes in the mesh's tree and lets script play, adjust, query and stop
// animations through them. VantorCacheAnimNodes has to run before the body-stance calls and again
// after a tree is rebuilt, since those calls work on the pointers it stores. Each list-based call
// turns its entries into slots through UsableSlot, and what is playing is kept in the slots and
// their sequence nodes, not in the pawn. The special-action queries stand apart and read the
// index, the suspended flag and the action objects. The values after a native's name line up with
// its last parameters, for BS_Play bLooping, bOverride, GroupName and StartTime.
NATIVES(AUVNPawn, NATIVE(VantorCacheAnimNodes), NATIVE(BS_Play, false, true, FName(), 0.0f),
        NATIVE(BS_PlayByDuration, false, true, FName()), NATIVE(BS_IsPlaying), NATIVE(BS_HasAnyWeight),
        NATIVE(BS_SeqNodeBelongsTo), NATIVE(BS_Stop), NATIVE(BS_StopAll), NATIVE(BS_SetPlayingFlag),
        NATIVE(BS_Override), NATIVE(BS_SetPosition), NATIVE(BS_GetPosition), NATIVE(BS_GetTimeLeft),
        NATIVE(BS_GetAnimDefaultLength), NATIVE(BS_GetPlayRate), NATIVE(BS_SetPlayRate), NATIVE(BS_ScalePlayRate),
        NATIVE(BS_SetbZeroRootTranslation), NATIVE(BS_SetRootBoneAxisOptions), NATIVE(BS_SetRootRotationOption),
        NATIVE(BS_SetAnimEndNotify), NATIVE(BS_SetEarlyAnimEndNotify), NATIVE(BS_SetForceAlwaysSlaveFlag),
        NATIVE(IsDoingSpecialAction), NATIVE(IsDoingASpecialAction), NATIVE(IsDoingSpecialMeleeAttack),
        NATIVE(IsEvading), NATIVE(ShouldHeadTrackFocusPoint), NATIVE(FitCollision), NATIVE(UpdateMeshTranslationOffset))

namespace
{
// The node and control names the cache looks for, made once at start-up.
const FName NAME_TopHalfAttackAnim("TopHalfAttackAnim");
const FName NAME_UVNAnimMovementNode("UVNAnimMovementNode");
const FName NAME_MovementMode("MovementMode");
const FName NAME_UVNAnimAimOffset("UVNAnimAimOffset");
const FName NAME_FootPlacement_Left("FootPlacement_Left");
const FName NAME_FootPlacement_Right("FootPlacement_Right");
const FName NAME_FootIKController("FootIKController");
const FName NAME_LegIKController("LegIKController");
// Unlike the names above, this one is not searched for in the tree: it is the log category for
// entries whose slot cannot be used.
const FName NAME_DevAnim("DevAnim");

// The pawn has three body-stance slots.
constexpr int32 NumBodyStanceSlots = 3;
// Weights at or below this count as none.
constexpr float BodyStanceMinWeight = 0.00001f;

// The special-action indices of the evasion moves.
constexpr uint8 FirstEvadeAction = 5;
// The range is inclusive at both ends, so 5, 6, 7 and 8 all count as evasions.
constexpr uint8 LastEvadeAction = 8;
constexpr uint8 SpecialMeleeAction = 2;
} // namespace

// The order matters: the old references are cleared, the slot list gets its fixed size, and only
// then does the tree walk write into it by index.
void AUVNPawn::VantorCacheAnimNodes()
{
    if (!Mesh)
    {
        return;
    }
    // A rebuilt tree discards the old nodes and controls: start from nothing, so a reference the new tree
    // lacks is null rather than pointing into the discarded one.
    ClearAnimNodeCache();
    CachedAnimTree = Cast<UAnimTree>(Mesh->Animations);
    AllSlotNodes.Empty();
    AllSlotNodes.Reserve(3);
    BodyStanceSlots.Empty();
    // One null per slot, so that CacheTreeNodes can assign by index. A slot whose name is not
    // found in the tree stays null, which UsableSlot passes on as unusable.
    for (int32 Slot = 0; Slot < NumBodyStanceSlots; ++Slot)
    {
        BodyStanceSlots.Add(nullptr);
    }
    CacheTreeNodes();
    AllSlotNodes.Shrink();
    BodyStanceSlots.Shrink();
    CacheControls();
}

// Makes one pass over the mesh's tick array. Slots and the turn-in-place node are recognised by
// class alone and are therefore found even when unnamed; the other nodes need both the right name
// and the right class, because a failed cast stores null.
void AUVNPawn::CacheTreeNodes()
{
    std::vector<FName> SeenNames;
    for (UAnimNode* Node : Mesh->AnimTickArray)
    {
        if (!Node)
        {
            continue;
        }
        UAnimNodeSlot* Slot = Cast<UAnimNodeSlot>(Node);
        if (Slot)
        {
            AllSlotNodes.Add(Slot);
        }
        // The first node of this class wins, which works only because ClearAnimNodeCache has reset
        // the pointer beforehand.
        if (!TurnInPlaceNode)
        {
            TurnInPlaceNode = Cast<UUVNAnimTurnInPlace>(Node);
        }
        const FName NodeName = Node->NodeName;
        if (NodeName.IsNone())
        {
            continue;
        }
        // A duplicate is only reported, not skipped. The code below still runs for it, so the
        // later node replaces the earlier one: with two blend nodes named MovementMode,
        // MovementModeNode ends up as the second.
        if (std::find(SeenNames.begin(), SeenNames.end(), NodeName) != SeenNames.end())
        {
            VLog(NAME_Error, "WARNING: Duplicate NodeName detected in animation tree: %s %s %s", NodeName, GetName(),
                 Mesh->SkeletalMesh ? Mesh->SkeletalMesh->GetName() : FString(u"None"));
        }
        else
        {
            SeenNames.push_back(NodeName);
        }
        // Slots are handled first, so a slot node is never compared with the fixed names in the
        // branches below.
        if (Slot)
        {
            // Both bounds are needed, because BodyStanceSlotNames may hold fewer or more than
            // three names. The loop does not stop at a match, so a name listed twice puts the same
            // node into both slots.
            for (int32 Idx = 0; Idx < NumBodyStanceSlots && Idx < BodyStanceSlotNames.Num(); ++Idx)
            {
                if (BodyStanceSlotNames[Idx] == NodeName)
                {
                    BodyStanceSlots[Idx] = Slot;
                }
            }
        }
        else if (NodeName == NAME_TopHalfAttackAnim)
        {
            TopHalfAttackNode = Cast<UUVNAnimBlendByWeapon>(Node);
        }
        else if (NodeName == NAME_UVNAnimMovementNode)
        {
            MovementNode = Cast<UUVNAnimMovementNode>(Node);
        }
        else if (NodeName == NAME_MovementMode)
        {
            MovementModeNode = Cast<UAnimNodeBlend>(Node);
        }
        else if (NodeName == NAME_UVNAnimAimOffset)
        {
            AimOffsetNode = Cast<UUVNAnimAimOffset>(Node);
        }
    }
}

// Looks the controls up by name and then overwrites their blend settings, so that the ground
// alignment finds them in a known mode whatever they were set to before. A control that is absent
// or of another class is left null and its setup is skipped.
void AUVNPawn::CacheControls()
{
    FootPlacementLeft = Cast<UUVNSkelControl_FootPlacement>(Mesh->FindSkelControl(NAME_FootPlacement_Left));
    FootPlacementRight = Cast<UUVNSkelControl_FootPlacement>(Mesh->FindSkelControl(NAME_FootPlacement_Right));
    FootIKControl = Cast<USkelControlSingleBone>(Mesh->FindSkelControl(NAME_FootIKController));
    LegIKControl = Cast<USkelControlSingleBone>(Mesh->FindSkelControl(NAME_LegIKController));
    if (FootIKControl)
    {
        FootIKControl->bApplyRotation = true;
        FootIKControl->bAddRotation = true;
        FootIKControl->bAddRotationInWorldSpace = true;
        FootIKControl->BoneRotationSpace = BCS_WorldSpace;
        // The foot control also moves its bone. The translation is in actor space and replaces the
        // bone's position rather than adding to it, while the rotation above is added in world
        // space. The leg control below gets the rotation settings only.
        FootIKControl->bApplyTranslation = true;
        FootIKControl->BoneTranslationSpace = BCS_ActorSpace;
        FootIKControl->bAddTranslation = false;
    }
    if (LegIKControl)
    {
        LegIKControl->bApplyRotation = true;
        LegIKControl->bAddRotation = true;
        LegIKControl->bAddRotationInWorldSpace = true;
        LegIKControl->BoneRotationSpace = BCS_WorldSpace;
    }
}

// Resets the single references only; the two slot arrays are emptied by VantorCacheAnimNodes. A
// newly added cached pointer belongs here too, otherwise it could outlive the tree it came from.
void AUVNPawn::ClearAnimNodeCache()
{
    CachedAnimTree = nullptr;
    TurnInPlaceNode = nullptr;
    TopHalfAttackNode = nullptr;
    MovementNode = nullptr;
    MovementModeNode = nullptr;
    AimOffsetNode = nullptr;
    FootPlacementLeft = nullptr;
    FootPlacementRight = nullptr;
    FootIKControl = nullptr;
    LegIKControl = nullptr;
}

// Gives null for an entry without an animation name, for an index past the end and for a slot the
// tree did not supply. With three slots, index 2 is the last that can succeed and 3 gives null.
// The index is unsigned, so no lower bound is checked.
UAnimNodeSlot* AUVNPawn::UsableSlot(const FBodyStanceEntry& Entry) const
{
    if (Entry.AnimName.IsNone() || Entry.SlotIndex >= BodyStanceSlots.Num())
    {
        return nullptr;
    }
    return BodyStanceSlots[Entry.SlotIndex];
}

// The answer of Body means "go on": true moves to the next entry, false ends the walk. Unusable
// entries are passed over without a log line. A slot that is listed twice is visited twice, which
// matters for changes that build on the old value, as in BS_ScalePlayRate.
template <typename Fn>
void AUVNPawn::ForEachUsable(const FBodyStanceList& List, Fn&& Body)
{
    for (const FBodyStanceEntry& Entry : List)
    {
        UAnimNodeSlot* Slot = UsableSlot(Entry);
        if (Slot && !Body(Entry, *Slot))
        {
            return;
        }
    }
}

namespace
{
// The custom sequence node of a slot that plays a custom animation, or null.
UAnimNodeSequence* PlayingSequence(const UAnimNodeSlot& Slot)
{
    // The animation's name is not compared here, so callers act on whatever custom animation the
    // slot is playing.
    return Slot.bIsPlayingCustomAnim ? Slot.GetCustomAnimNodeSeq() : nullptr;
}

// The custom sequence node of a slot when it plays the entry's animation, or null.
UAnimNodeSequence* SequencePlaying(const UAnimNodeSlot& Slot, FName AnimName)
{
    // The reverse of PlayingSequence: the name must match, but bIsPlayingCustomAnim is not looked
    // at, so a node that still holds the animation is found even when that flag is off.
    UAnimNodeSequence* Node = Slot.GetCustomAnimNodeSeq();
    return Node && Node->AnimSeqName == AnimName ? Node : nullptr;
}
} // namespace

// Each usable entry overwrites the result, while a skipped one leaves it alone: entries that give
// 1.5 and then 0.8 return 0.8, and an empty list returns 0.
template <typename Fn>
float AUVNPawn::PlayOnSlots(const FBodyStanceList& List, FName GroupName, Fn&& Play)
{
    float Result = 0.0f;
    for (const FBodyStanceEntry& Entry : List)
    {
        UAnimNodeSlot* Slot = UsableSlot(Entry);
        if (!Slot)
        {
            VLog(NAME_DevAnim, "%3.2f - AUVNPawn::BS_Play. Couldn't find slot index %d to play: %s on %s",
                 World ? World->TimeSeconds : 0.0f, static_cast<int32>(Entry.SlotIndex), Entry.AnimName, GetName());
            continue;
        }
        Result = Play(Entry.AnimName, *Slot);
        // A result above zero means the animation started. The slot and its node are then put back
        // to defaults, so settings made for an earlier animation do not carry over. Callers must
        // therefore apply their own root, notify and slave settings after the play call, not
        // before it.
        if (Result > 0.0f)
        {
            Slot->SetRootBoneAxisOption(RBA_Default, RBA_Default, RBA_Default);
            Slot->SetRootBoneRotationOption(RRO_Default, RRO_Default, RRO_Default);
            // The slot's current child index is checked against the child array before it is used,
            // as it may not point at a child.
            if (Slot->CustomChildIndex >= 0 && Slot->CustomChildIndex < static_cast<int32>(Slot->Children.size()))
            {
                Slot->Children[static_cast<std::size_t>(Slot->CustomChildIndex)].bMirrorSkeleton = false;
            }
            Slot->SetActorAnimEndNotification(false);
            Slot->bEarlyAnimEndNotify = true;
            if (UAnimNodeSequence* SeqNode = Slot->GetCustomAnimNodeSeq())
            {
                SeqNode->bZeroRootTranslation = false;
                SeqNode->bForceAlwaysSlave = false;
                if (CachedAnimTree)
                {
                    // A GroupName of none goes through as well, in the same way as BS_Stop takes a
                    // node out of its group.
                    CachedAnimTree->SetAnimGroupForNode(SeqNode, GroupName, true);
                }
            }
        }
        else if (Mesh)
        {
            // The mesh is checked first because the message reads its tree and template.
            VLog(NAME_Log,
                 "%3.2f - AUVNPawn::BS_Play. %s failed to play animation. AnimTree: %d, Template: %s [%i] %s on "
                 "Slot: %s",
                 World ? World->TimeSeconds : 0.0f, GetName(), Mesh->Animations ? 1 : 0,
                 Mesh->AnimTreeTemplate ? Mesh->AnimTreeTemplate->GetName() : FString(u"NULL"),
                 static_cast<int32>(Entry.SlotIndex), Entry.AnimName, Slot->NodeName);
        }
    }
    return Result;
}

float AUVNPawn::BS_Play(const FBodyStanceList& List, float Rate, float BlendInTime, float BlendOutTime, bool bLooping,
                        bool bOverride, FName GroupName, float StartTime)
{
    // The slot's own return value is handed on, so for script a result above zero also tells that
    // the last usable entry started.
    return PlayOnSlots(List, GroupName,
                       [&](FName AnimName, UAnimNodeSlot& Slot) {
                           return Slot.PlayCustomAnim(AnimName, Rate, BlendInTime, BlendOutTime, bLooping, bOverride,
                                                      StartTime, 0.0f);
                       });
}

void AUVNPawn::BS_PlayByDuration(const FBodyStanceList& List, float Duration, float BlendInTime, float BlendOutTime,
                                 bool bLooping, bool bOverride, FName GroupName)
{
    PlayOnSlots(List, GroupName,
                [&](FName AnimName, UAnimNodeSlot& Slot)
                {
                    const bool bPlayed = Slot.PlayCustomAnimByDuration(AnimName, Duration, BlendInTime, BlendOutTime,
                                                                       bLooping, bOverride);
                    // Turns the slot's yes or no into the number PlayOnSlots tests, where anything
                    // above zero counts as started. The sum result is not passed on to script.
                    return bPlayed ? 1.0f : 0.0f;
                });
}

// One matching entry is enough, and the walk stops there. A slot that plays some other animation
// does not count.
bool AUVNPawn::BS_IsPlaying(const FBodyStanceList& List)
{
    bool bResult = false;
    ForEachUsable(List,
                  [&](const FBodyStanceEntry& Entry, UAnimNodeSlot& Slot)
                  {
                      bResult = Slot.bIsPlayingCustomAnim && Slot.GetPlayedAnimation() == Entry.AnimName;
                      return !bResult;
                  });
    return bResult;
}

// Searches all children of the slot, not just the current custom one, so an animation that is
// still blending out is found although BS_IsPlaying may already answer false for it.
bool AUVNPawn::BS_HasAnyWeight(const FBodyStanceList& List)
{
    bool bResult = false;
    ForEachUsable(List,
                  [&](const FBodyStanceEntry& Entry, UAnimNodeSlot& Slot)
                  {
                      // A slot without weight cannot show its children, so they need not be
                      // searched. True here means "try the next entry".
                      if (Slot.NodeTotalWeight <= BodyStanceMinWeight)
                      {
                          return true;
                      }
                      for (const FAnimBlendChild& Child : Slot.Children)
                      {
                          const UAnimNodeSequence* SeqNode = Cast<UAnimNodeSequence>(Child.Anim);
                          if (SeqNode && SeqNode->AnimSeqName == Entry.AnimName &&
                              SeqNode->NodeTotalWeight > BodyStanceMinWeight)
                          {
                              bResult = true;
                              return false;
                          }
                      }
                      return true;
                  });
    return bResult;
}

bool AUVNPawn::BS_SeqNodeBelongsTo(UAnimNodeSequence* SeqNode, const FBodyStanceList& List)
{
    bool bResult = false;
    ForEachUsable(List,
                  [&](const FBodyStanceEntry& Entry, UAnimNodeSlot& Slot)
                  {
                      // Requires the very same node object as well as the entry's animation name,
                      // so a node that has since been given another animation no longer belongs. A
                      // null SeqNode gives false.
                      bResult =
                          SeqNode && Slot.GetCustomAnimNodeSeq() == SeqNode && SeqNode->AnimSeqName == Entry.AnimName;
                      return !bResult;
                  });
    return bResult;
}

// Stops only slots that still hold the listed animation; a slot that has moved on to another one
// is left alone. The end notification is already off when StopCustomAnim runs.
void AUVNPawn::BS_Stop(const FBodyStanceList& List, float BlendOutTime)
{
    ForEachUsable(List,
                  [&](const FBodyStanceEntry& Entry, UAnimNodeSlot& Slot)
                  {
                      UAnimNodeSequence* SeqNode = SequencePlaying(Slot, Entry.AnimName);
                      if (!SeqNode)
                      {
                          return true;
                      }
                      Slot.SetActorAnimEndNotification(false);
                      Slot.StopCustomAnim(BlendOutTime);
                      // Only a node that is in a group is taken out of it, so that it no longer
                      // takes part in that group's synchronisation.
                      if (!SeqNode->SynchGroupName.IsNone() && CachedAnimTree)
                      {
                          CachedAnimTree->SetAnimGroupForNode(SeqNode, NAME_None, false);
                      }
                      return true;
                  });
}

// Needs no list and compares no names: whatever the body-stance slots play is stopped. Other slots
// in AllSlotNodes are not touched.
void AUVNPawn::BS_StopAll(float BlendOutTime)
{
    for (UAnimNodeSlot* Slot : BodyStanceSlots)
    {
        if (!Slot)
        {
            continue;
        }
        Slot->StopCustomAnim(BlendOutTime);
        Slot->SetActorAnimEndNotification(false);
        UAnimNodeSequence* SeqNode = Slot->GetCustomAnimNodeSeq();
        if (SeqNode && !SeqNode->SynchGroupName.IsNone() && CachedAnimTree)
        {
            CachedAnimTree->SetAnimGroupForNode(SeqNode, NAME_None, false);
        }
    }
}

// Writes bPlaying and nothing else, so an animation can be halted and resumed without losing its
// position or its rate.
void AUVNPawn::BS_SetPlayingFlag(const FBodyStanceList& List, bool bNewPlaying)
{
    ForEachUsable(List,
                  [&](const FBodyStanceEntry& Entry, UAnimNodeSlot& Slot)
                  {
                      if (UAnimNodeSequence* SeqNode = SequencePlaying(Slot, Entry.AnimName))
                      {
                          SeqNode->bPlaying = bNewPlaying;
                      }
                      return true;
                  });
}

// Here the entry's name is the new animation, not one to match. Only slots that are already
// playing something are switched, and the setup in PlayOnSlots is not repeated, so root, notify
// and group settings are not reset by this call.
void AUVNPawn::BS_Override(const FBodyStanceList& List)
{
    ForEachUsable(List,
                  [&](const FBodyStanceEntry& Entry, UAnimNodeSlot& Slot)
                  {
                      if (Slot.bIsPlayingCustomAnim)
                      {
                          Slot.SetCustomAnim(Entry.AnimName);
                      }
                      return true;
                  });
}

// The entry's name must be set for the slot to be usable, but it is not compared with what is
// playing: the position goes to the current custom animation of each listed slot.
void AUVNPawn::BS_SetPosition(const FBodyStanceList& List, float Position)
{
    ForEachUsable(List,
                  [&](const FBodyStanceEntry&, UAnimNodeSlot& Slot)
                  {
                      if (UAnimNodeSequence* SeqNode = PlayingSequence(Slot))
                      {
                          SeqNode->SetPosition(Position, false);
                      }
                      return true;
                  });
}

// The first playing slot in list order decides and later ones are not read. Fallback comes back
// when the list is empty or no listed slot is playing.
template <typename Fn>
float AUVNPawn::FirstPlaying(const FBodyStanceList& List, float Fallback, Fn&& Read)
{
    float Result = Fallback;
    ForEachUsable(List,
                  [&](const FBodyStanceEntry&, UAnimNodeSlot& Slot)
                  {
                      const UAnimNodeSequence* SeqNode = PlayingSequence(Slot);
                      if (SeqNode)
                      {
                          Result = Read(*SeqNode);
                      }
                      return !SeqNode;
                  });
    return Result;
}

float AUVNPawn::BS_GetPosition(const FBodyStanceList& List)
{
    // Zero can mean either the very start of an animation or that nothing is playing; BS_IsPlaying
    // tells the two apart.
    return FirstPlaying(List, 0.0f, [](const UAnimNodeSequence& Node) { return Node.CurrentTime; });
}

float AUVNPawn::BS_GetTimeLeft(const FBodyStanceList& List)
{
    return FirstPlaying(List, 0.0f, [](const UAnimNodeSequence& Node) { return Node.GetTimeLeft(); });
}

float AUVNPawn::BS_GetAnimDefaultLength(const FBodyStanceList& List)
{
    // The first playing node that has a sequence, unlike the other getters, which stop at the first playing one.
    float Result = 0.0f;
    ForEachUsable(List,
                  [&](const FBodyStanceEntry&, UAnimNodeSlot& Slot)
                  {
                      const UAnimNodeSequence* SeqNode = PlayingSequence(Slot);
                      if (SeqNode && SeqNode->AnimSeq)
                      {
                          // This is the length stored in the sequence, untouched by the play rate:
                          // a sequence of 2 seconds gives 2 even when its node runs at rate 2.
                          Result = SeqNode->AnimSeq->SequenceLength;
                          return false;
                      }
                      return true;
                  });
    return Result;
}

float AUVNPawn::BS_GetPlayRate(const FBodyStanceList& List)
{
    // The fallback is 1, so a caller that multiplies or divides by the rate is unaffected when
    // nothing plays. The node is asked for its global rate rather than its Rate field, so the
    // answer need not equal what BS_SetPlayRate wrote.
    return FirstPlaying(List, 1.0f, [](const UAnimNodeSequence& Node) { return Node.GetGlobalPlayRate(); });
}

void AUVNPawn::BS_SetPlayRate(const FBodyStanceList& List, float Rate)
{
    ForEachUsable(List,
                  [&](const FBodyStanceEntry&, UAnimNodeSlot& Slot)
                  {
                      if (UAnimNodeSequence* SeqNode = PlayingSequence(Slot))
                      {
                          SeqNode->Rate = Rate;
                      }
                      return true;
                  });
}

void AUVNPawn::BS_ScalePlayRate(const FBodyStanceList& List, float Factor)
{
    ForEachUsable(List,
                  [&](const FBodyStanceEntry&, UAnimNodeSlot& Slot)
                  {
                      if (UAnimNodeSequence* SeqNode = PlayingSequence(Slot))
                      {
                          // The factor builds on the current rate: two calls with 0.5 take a rate
                          // of 1 down to 0.25. BS_SetPlayRate sets an absolute value again.
                          SeqNode->Rate *= Factor;
                      }
                      return true;
                  });
}

void AUVNPawn::BS_SetbZeroRootTranslation(const FBodyStanceList& List, bool bNewValue)
{
    ForEachUsable(List,
                  [&](const FBodyStanceEntry&, UAnimNodeSlot& Slot)
                  {
                      // Neither the playing flag nor the name is checked, so the slot's custom
                      // node is changed whatever it holds. The next successful play resets the
                      // value to false.
                      if (UAnimNodeSequence* SeqNode = Slot.GetCustomAnimNodeSeq())
                      {
                          SeqNode->bZeroRootTranslation = bNewValue;
                      }
                      return true;
                  });
}

void AUVNPawn::BS_SetRootBoneAxisOptions(const FBodyStanceList& List, uint8 AxisX, uint8 AxisY, uint8 AxisZ)
{
    ForEachUsable(List,
                  [&](const FBodyStanceEntry&, UAnimNodeSlot& Slot)
                  {
                      // The options belong to the slot, not to the sequence, and apply until they
                      // are set again; PlayOnSlots returns them to default at each successful
                      // start.
                      Slot.SetRootBoneAxisOption(AxisX, AxisY, AxisZ);
                      return true;
                  });
}

void AUVNPawn::BS_SetRootRotationOption(const FBodyStanceList& List, uint8 Option)
{
    ForEachUsable(List,
                  [&](const FBodyStanceEntry&, UAnimNodeSlot& Slot)
                  {
                      // One option serves all three rotation axes; they cannot be set apart
                      // through this call.
                      Slot.SetRootBoneRotationOption(Option, Option, Option);
                      return true;
                  });
}

// Each successful play, BS_Stop and BS_StopAll turn this notification off for their slots, so
// whoever wants it must ask for it again after starting the animation.
void AUVNPawn::BS_SetAnimEndNotify(const FBodyStanceList& List, bool bNewValue)
{
    ForEachUsable(List,
                  [&](const FBodyStanceEntry&, UAnimNodeSlot& Slot)
                  {
                      Slot.SetActorAnimEndNotification(bNewValue);
                      return true;
                  });
}

void AUVNPawn::BS_SetEarlyAnimEndNotify(const FBodyStanceList& List, bool bNewValue)
{
    ForEachUsable(List,
                  [&](const FBodyStanceEntry&, UAnimNodeSlot& Slot)
                  {
                      // Every successful play sets this to true, so a call is needed only to turn
                      // it off, and it must follow the play.
                      Slot.bEarlyAnimEndNotify = bNewValue;
                      return true;
                  });
}

void AUVNPawn::BS_SetForceAlwaysSlaveFlag(const FBodyStanceList& List, bool bNewValue)
{
    ForEachUsable(List,
                  [&](const FBodyStanceEntry& Entry, UAnimNodeSlot& Slot)
                  {
                      // Unlike BS_SetbZeroRootTranslation, this requires the slot's node to hold
                      // the entry's animation.
                      if (UAnimNodeSequence* SeqNode = SequencePlaying(Slot, Entry.AnimName))
                      {
                          SeqNode->bForceAlwaysSlave = bNewValue;
                      }
                      return true;
                  });
}

// Index 0 stands for no action, so asking for 0 answers true while the pawn is idle and not
// suspended.
bool AUVNPawn::IsDoingSpecialAction(uint8 ActionIndex)
{
    return SpecialActionIndex == ActionIndex && !bSpecialActionSuspended;
}

bool AUVNPawn::IsDoingASpecialAction()
{
    return SpecialActionIndex != 0 && !bSpecialActionSuspended;
}

bool AUVNPawn::IsDoingSpecialMeleeAttack()
{
    return SpecialActionIndex == SpecialMeleeAction && !bSpecialActionSuspended;
}

// The suspended flag plays no part here, unlike in the queries above: with index 6 and the flag
// set, IsEvading is true while IsDoingSpecialAction(6) is false.
bool AUVNPawn::IsEvading()
{
    return SpecialActionIndex >= FirstEvadeAction && SpecialActionIndex <= LastEvadeAction;
}

// The index is used directly, so the array's element 0 is never returned; with five elements,
// index 4 is the last that works. The element itself may be null, so callers must check the
// result. Suspension is not considered.
UVantorSpecialAction* AUVNPawn::GetCurrentSpecialAction() const
{
    if (SpecialActionIndex == 0 || SpecialActionIndex >= SpecialActions.Num())
    {
        return nullptr;
    }
    return SpecialActions[SpecialActionIndex];
}

// Tracking is the default: only an existing action object with bNoHeadTracking set turns it off,
// and it does so even while the action is suspended.
bool AUVNPawn::ShouldHeadTrackFocusPoint()
{
    const UVantorSpecialAction* Action = GetCurrentSpecialAction();
    return !(Action && Action->bNoHeadTracking);
}
