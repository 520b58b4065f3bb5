// Kismet: sequences of operations wired by links. An operation has input links (what activates it), output
// links (what it activates) and variable links (the variables it reads and writes). Activation runs the
// operation's Activated; an output link given an impulse activates every operation it is linked to on the
// sequence's next step.
#pragma once

#include "Platform/Core/Containers/String.h"
#include "Platform/Core/Object/Object.h"

#include <vector>

class USequenceOp;
class USequenceVariable;

struct FSeqOpInputLink
{
    FString LinkDesc;
    bool bHasImpulse = false;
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
};

struct FSeqVarLink
{
    FString LinkDesc;
    std::vector<USequenceVariable*> LinkedVariables;
};

class USequenceObject : public UObject
{
    NATIVE_CLASS(USequenceObject, UObject, Engine, CLASS_Abstract, Engine)

public:
    FString ObjComment;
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

class USequenceOp : public USequenceObject
{
    NATIVE_CLASS(USequenceOp, USequenceObject, Engine, CLASS_Abstract, Engine)

public:
    std::vector<FSeqOpInputLink> InputLinks;
    std::vector<FSeqOpOutputLink> OutputLinks;
    std::vector<FSeqVarLink> VariableLinks;
    int32 ActivateCount = 0;

    // Runs once per activation.
    virtual void Activated() {}
    // The objects of the variables linked to the variable link of that description, in link order.
    void GetObjectVars(std::vector<UObject*>& Out, const FString& LinkDesc) const;
    // Gives an output link an impulse; false for an index outside the links.
    bool ActivateOutputLink(int32 LinkIndex);
};

class USequenceAction : public USequenceOp
{
    NATIVE_CLASS(USequenceAction, USequenceOp, Engine, CLASS_Abstract, Engine)
};

// An action that stays active over several steps until its Update answers false.
class USeqAct_Latent : public USequenceAction
{
    NATIVE_CLASS(USeqAct_Latent, USequenceAction, Engine, CLASS_Abstract, Engine)

public:
    bool bActive = false;
    virtual bool UpdateOp(float /*DeltaTime*/) { return false; }
};

class USequenceCondition : public USequenceOp
{
    NATIVE_CLASS(USequenceCondition, USequenceOp, Engine, CLASS_Abstract, Engine)
};

class USequenceEvent : public USequenceOp
{
    NATIVE_CLASS(USequenceEvent, USequenceOp, Engine, CLASS_Abstract, Engine)
};

// A sequence: its operations, stepped by the world. Step activates the operations whose input links got an
// impulse, then follows the impulses of their output links, at most MaxStepsPerTick rounds.
class USequence : public USequenceOp
{
    NATIVE_CLASS(USequence, USequenceOp, Engine, 0x0, Engine)

public:
    static constexpr int32 MaxStepsPerTick = 100;

    std::vector<USequenceOp*> SequenceObjects;
    std::vector<USeqAct_Latent*> ActiveLatentActions;

    // Activates an operation through one of its input links (index checked).
    void ActivateOp(USequenceOp* Op, int32 InputLinkIndex = 0);
    void Step(float DeltaTime);

private:
    std::vector<USequenceOp*> Pending;
};
