// Kismet: sequences of operations wired by links. An operation has input links (what activates it), output
// links (what it activates) and variable links (the variables it reads and writes). An impulse on an input
// link activates the operation (Activated, then the script event Activated); an operation stays active while
// its UpdateOp answers false (a latent action), sees the impulses that reach it meanwhile through its input
// links and OnReceivedImpulse, and is deactivated once UpdateOp answers true. An output link given an impulse
// activates every operation it is linked to.
#pragma once

#include "Platform/Core/Containers/String.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Object.h"
#include "Platform/Script/Events.h"

#include <string>
#include <utility>
#include <vector>

class UWorld;
class USequence;
class USequenceOp;
class USequenceVariable;

struct FSeqOpInputLink
{
    FString LinkDesc;
    bool bHasImpulse = false;
    bool bDisabled = false;
};

struct FSeqOpOutputInputLink
{
    USequenceOp* LinkedOp = nullptr;
    int32 InputLinkIdx = 0;
};

struct FSeqOpOutputLink
{
    FString LinkDesc;
    bool bHasImpulse = false;
    std::vector<FSeqOpOutputInputLink> Links;
    bool bDisabled = false;
    bool bDisabledPIE = false; // disabled while the editor runs a play session
};

struct FSeqVarLink
{
    FString LinkDesc;
    std::vector<USequenceVariable*> LinkedVariables;
    UClass* ExpectedType = nullptr; // the variable class the link takes; none takes any
    int32 MinVars = 0;
    int32 MaxVars = 255;
};

class USequenceObject : public UObject
{
    NATIVE_CLASS(USequenceObject, UObject, Engine, CLASS_Abstract, Engine)

public:
    FString ObjComment;
    USequence* ParentSequence = nullptr;
    int32 ObjInstanceVersion = 0; // the version the object was saved with

    // The outermost sequence, or this object's own when it is one and has no parent.
    USequence* GetRootSequence();
    // The world of the root sequence; none outside a level.
    UWorld* GetWorld();
    // Writes a line to the Kismet log of the root sequence.
    template <typename... ArgTypes>
    void KismetLog(const char* Format, const ArgTypes&... Args)
    {
        WriteKismetLog(FormatLogLine(Format, Args...));
    }

private:
    void WriteKismetLog(std::string Line);
};

class USequenceVariable : public USequenceObject
{
    NATIVE_CLASS(USequenceVariable, USequenceObject, Engine, CLASS_Abstract, Engine)
};

// A variable holding one object reference.
class USeqVar_Object : public USequenceVariable
{
    NATIVE_CLASS(USeqVar_Object, USequenceVariable, Engine, 0x0, Engine)

public:
    UObject* ObjValue = nullptr;
};

// A variable holding a list of object references.
class USeqVar_ObjectList : public USequenceVariable
{
    NATIVE_CLASS(USeqVar_ObjectList, USequenceVariable, Engine, 0x0, Engine)

public:
    std::vector<UObject*> ObjList;
};

// A variable holding an integer.
class USeqVar_Int : public USequenceVariable
{
    NATIVE_CLASS(USeqVar_Int, USequenceVariable, Engine, 0x0, Engine)

public:
    int32 IntValue = 0;
};

class USequenceOp : public USequenceObject
{
    NATIVE_CLASS(USequenceOp, USequenceObject, Engine, CLASS_Abstract, Engine)

public:
    std::vector<FSeqOpInputLink> InputLinks;
    std::vector<FSeqOpOutputLink> OutputLinks;
    std::vector<FSeqVarLink> VariableLinks;
    int32 ActivateCount = 0;
    bool bActive = false;

    // Runs once per activation, before the script event.
    virtual void Activated() {}
    // Runs every step while the operation is active; true when it is done. An instant operation is done at once.
    virtual bool UpdateOp(float /*DeltaTime*/) { return true; }
    // Runs once the operation is done.
    virtual void DeActivated() {}
    // An impulse on an input link reached the operation while it was active.
    virtual void OnReceivedImpulse(int32 /*InputLinkIndex*/) {}
    // The engine's refresh of the operation's properties from its linked variables, before an activation.
    virtual void PopulateLinkedVariableValues() {}
    // The load-time fix-up and the editor's hooks: a property changed, the links are to be rebuilt.
    virtual void PostLoad() {}
    virtual void PostEditChange() {}
    virtual void UpdateDynamicLinks() {}

    // Starts an activation: variables refreshed, the count raised, Activated, then the script event.
    void StartActivation();

    // The objects of the variables linked to the variable links of that description (compared without regard to
    // case), in link order; an object list contributes all of its entries.
    void GetObjectVars(std::vector<UObject*>& Out, const FString& LinkDesc) const;
    // The integer variables of the links of that description.
    void GetIntVars(std::vector<USeqVar_Int*>& Out, const FString& LinkDesc) const;
    // The index of the first variable link of that description, INDEX_NONE when none.
    int32 FindVariableLink(const FString& LinkDesc) const;
    // Gives an output link an impulse unless it is disabled (or disabled for play in the editor while the
    // editor runs); false for an index outside the links or a disabled link.
    bool ActivateOutputLink(int32 LinkIndex);
    // Whether an input link holds an impulse (false for an index outside the links).
    bool HasInputImpulse(int32 LinkIndex) const;

    SCRIPT_EVENT(Activated, void())
};

class USequenceAction : public USequenceOp
{
    NATIVE_CLASS(USequenceAction, USequenceOp, Engine, CLASS_Abstract, Engine)

public:
    // The objects of the "Target" link, gathered at each activation.
    std::vector<UObject*> Targets;

    // Gathers the targets and hands each to HandleTarget before the action's own Activated.
    void PopulateLinkedVariableValues() override;
    // The per-target hook of an activation.
    virtual void HandleTarget(UObject* /*Target*/) {}
};

// An action that stays active over several steps until its Update answers true.
class USeqAct_Latent : public USequenceAction
{
    NATIVE_CLASS(USeqAct_Latent, USequenceAction, Engine, CLASS_Abstract, Engine)

public:
    bool UpdateOp(float DeltaTime) override { return Update(DeltaTime); }
    virtual bool Update(float /*DeltaTime*/) { return true; }
};

class USequenceCondition : public USequenceOp
{
    NATIVE_CLASS(USequenceCondition, USequenceOp, Engine, CLASS_Abstract, Engine)
};

// An event: an operation that something in the world fires. It registers with its originator, the actor
// whose list of generated events holds it.
class USequenceEvent : public USequenceOp
{
    NATIVE_CLASS(USequenceEvent, USequenceOp, Engine, CLASS_Abstract, Engine)

public:
    UObject* Originator = nullptr;
    UObject* Instigator = nullptr; // what set the event off, at its last activation
    bool bRegistered = false;
    bool bEnabled = true;
    int32 MaxTriggerCount = 1; // 0 for no limit
    int32 TriggerCount = 0;
    float ReTriggerDelay = 0.0f; // seconds between two activations
    float ActivationTime = 0.0f; // world time of the last activation

    // The registration of the event with its originator, asked for by its level's sequence as play begins;
    // the registered flag. Script's event of the same name runs inside a subclass's registration.
    virtual bool RegisterEvent() { return bRegistered; }
    // The engine's activation check: an enabled event within its trigger count and past its re-trigger delay
    // fires its first output on its sequence's next step, keeping originator and instigator. With bTest
    // nothing changes. True when it activated (or would).
    virtual bool CheckActivate(UObject* InOriginator, UObject* InInstigator, bool bTest = false);

    SCRIPT_EVENT(RegisterEvent, void())
};

// Fired by an AI's pawn when its AI sees an enemy.
class USeqEvent_AISeeEnemy : public USequenceEvent
{
    NATIVE_CLASS(USeqEvent_AISeeEnemy, USequenceEvent, Engine, 0x0, Engine)
};

// A sequence: its operations, stepped by the world. A level's sequence begins play at its first step, when
// every event in it and in the sequences it holds registers. Step activates the operations whose input links
// got an impulse and follows the impulses of their output links (at most MaxStepsPerTick rounds), updates
// every active operation once, and follows the impulses that the updates gave.
class USequence : public USequenceOp
{
    NATIVE_CLASS(USequence, USequenceOp, Engine, 0x0, Engine)

public:
    static constexpr int32 MaxStepsPerTick = 100;

    std::vector<USequenceOp*> SequenceObjects;
    std::vector<USequenceOp*> ActiveSequenceOps;
    std::vector<std::string> LogLines; // the Kismet log of this sequence, when it is a root
    UWorld* World = nullptr;           // the level a root sequence belongs to

    // Adds an operation (or variable) to the sequence and makes the sequence its parent.
    void AddSequenceObject(USequenceObject* Object);
    // Gives an operation an impulse on one of its input links (index checked); it is handled on the next step.
    void ActivateOp(USequenceOp* Op, int32 InputLinkIndex = 0);
    // Asks every event of the sequence and of its nested sequences to register; once, later calls do nothing.
    void BeginPlay();
    void Step(float DeltaTime);

    bool bBegunPlay = false;

private:
    void RunImpulses();
    // Hands the output impulses of an operation to the operations they are linked to.
    void FollowOutputs(USequenceOp& Op);
    void Deactivate(USequenceOp& Op);

    std::vector<std::pair<USequenceOp*, int32>> Pending;
};
