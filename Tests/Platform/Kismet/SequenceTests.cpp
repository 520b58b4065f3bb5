// Kismet sequences: activation through input links, latent operations that see later impulses, deactivation,
// disabled outputs and the variable lookups.
#include "Platform/Kismet/Sequence.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
// Stays active until it has been updated Steps times; fires output 0 on every impulse that reaches it while
// active and output 1 when it is done.
class USeqAct_TestLatent : public USeqAct_Latent
{
    NATIVE_CLASS(USeqAct_TestLatent, USeqAct_Latent, Engine, 0x0, Engine)

public:
    USeqAct_TestLatent()
    {
        InputLinks = {{u"Start"}, {u"Poke"}};
        OutputLinks = {{u"Poked"}, {u"Done"}};
    }
    // Steps are counted in calls of Update, not in time: the first sequence step makes the first
    // call, the second the last.
    int32 Steps = 2;
    int32 Updates = 0;
    int32 Pokes = 0;
    bool Update(float /*DeltaTime*/) override { return ++Updates >= Steps; }
    void OnReceivedImpulse(int32 InputLinkIndex) override
    {
        // The link index doubles as the amount: Start adds 0 and Poke adds 1, so Pokes counts
        // impulses of the second link only.
        Pokes += InputLinkIndex;
        ActivateOutputLink(0);
    }
    // Output 1 is fired here and not in Update, so an impulse at Done also shows that the
    // deactivation hook ran.
    void DeActivated() override { ActivateOutputLink(1); }
};

class USeqAct_TestCounter : public USequenceAction
{
    NATIVE_CLASS(USeqAct_TestCounter, USequenceAction, Engine, 0x0, Engine)

public:
    USeqAct_TestCounter() { InputLinks = {{u"In"}}; }
    int32 Handled = 0;
    void HandleTarget(UObject* /*Target*/) override { ++Handled; }
};

// Counts its registrations and whether the action of the test had run by the first.
class USeqEvent_TestCounting : public USequenceEvent
{
    NATIVE_CLASS(USeqEvent_TestCounting, USequenceEvent, Engine, 0x0, Engine)

public:
    int32 Registrations = 0;
    const USeqAct_TestCounter* Watched = nullptr;
    // Minus one means no reading yet, which keeps a missed registration apart from the expected 0.
    int32 WatchedActivationsAtRegistration = -1;
    bool RegisterEvent() override
    {
        // Only the first registration takes the reading; a later one would overwrite it with a
        // count made after the action ran. The increment comes first, so an event without a
        // watched action is still counted.
        if (++Registrations == 1 && Watched)
        {
            WatchedActivationsAtRegistration = Watched->ActivateCount;
        }
        // An assignment, not a comparison: the event marks itself registered and returns true.
        return bRegistered = true;
    }
};
} // namespace

TEST(Sequence, ALatentActionStaysActiveSeesLaterImpulsesAndFiresItsOutputsWhenDone)
{
    USequence* Sequence = ConstructObject<USequence>();
    USeqAct_TestLatent* Latent = ConstructObject<USeqAct_TestLatent>();
    USeqAct_TestCounter* OnPoked = ConstructObject<USeqAct_TestCounter>();
    USeqAct_TestCounter* OnDone = ConstructObject<USeqAct_TestCounter>();
    // Only the latent action joins the sequence; the two counters are reached through its output
    // links alone.
    Sequence->AddSequenceObject(Latent);
    Latent->OutputLinks[0].Links = {{OnPoked, 0}};
    Latent->OutputLinks[1].Links = {{OnDone, 0}};

    Sequence->ActivateOp(Latent, 0);
    Sequence->ActivateOp(Latent, 0); // a second impulse of the same link in one round activates once
    Sequence->Step(0.1f);
    EXPECT_TRUE(Latent->bActive);
    EXPECT_EQ(Latent->ActivateCount, 1);
    // The action is still active, so this impulse goes to OnReceivedImpulse and does not activate
    // it again. The same step makes the second update, which ends the action.
    Sequence->ActivateOp(Latent, 1);
    Sequence->Step(0.1f);
    EXPECT_FALSE(Latent->bActive);
    EXPECT_EQ(Latent->Pokes, 1);
    EXPECT_EQ(OnPoked->ActivateCount, 1);
    EXPECT_EQ(OnDone->ActivateCount, 1);
    EXPECT_EQ(std::count(Sequence->ActiveSequenceOps.begin(), Sequence->ActiveSequenceOps.end(), Latent), 0);
    Sequence->ActivateOp(Latent, 7); // outside the links
    Sequence->Step(0.1f);
    EXPECT_EQ(Latent->ActivateCount, 1);
}

TEST(Sequence, EveryEventOfTheSequenceAndItsNestedOnesRegistersOnceAtTheFirstStepBeforeAnyActivation)
{
    USequence* Level = ConstructObject<USequence>();
    USequence* Nested = ConstructObject<USequence>();
    USeqEvent_TestCounting* Outer = ConstructObject<USeqEvent_TestCounting>();
    USeqEvent_TestCounting* Inner = ConstructObject<USeqEvent_TestCounting>();
    USeqAct_TestCounter* Action = ConstructObject<USeqAct_TestCounter>();
    Level->AddSequenceObject(Outer);
    Level->AddSequenceObject(Nested);
    Level->AddSequenceObject(Action);
    Nested->AddSequenceObject(Inner);
    Outer->Watched = Action;
    // Queued ahead of the first step on purpose: registration must still come before this waiting
    // activation.
    Level->ActivateOp(Action);
    EXPECT_EQ(Outer->Registrations, 0);

    Level->Step(0.0f);
    Level->Step(0.0f);
    // Two steps and a BeginPlay are three chances to register; the counts below must still be 1.
    Level->BeginPlay();
    EXPECT_EQ(Outer->Registrations, 1);
    EXPECT_EQ(Inner->Registrations, 1);
    EXPECT_EQ(Outer->WatchedActivationsAtRegistration, 0);
    EXPECT_EQ(Action->ActivateCount, 1);
}

TEST(Sequence, DisabledOutputsGiveNoImpulseAndTargetsComeFromTheTargetLink)
{
    USeqAct_TestLatent* Latent = ConstructObject<USeqAct_TestLatent>();
    Latent->OutputLinks[0].bDisabled = true;
    EXPECT_FALSE(Latent->ActivateOutputLink(0));
    EXPECT_FALSE(Latent->ActivateOutputLink(2));
    // Nothing is attached to this output, yet the call succeeds: the result tells that the output
    // exists and is enabled, not that an impulse arrived anywhere.
    EXPECT_TRUE(Latent->ActivateOutputLink(1));

    USeqAct_TestCounter* Action = ConstructObject<USeqAct_TestCounter>();
    USeqVar_Object* One = ConstructObject<USeqVar_Object>();
    One->ObjValue = Latent;
    USeqVar_ObjectList* List = ConstructObject<USeqVar_ObjectList>();
    List->ObjList = {Action, nullptr, One};
    USeqVar_Int* Count = ConstructObject<USeqVar_Int>();
    Action->VariableLinks = {{u"target", {One, List, Count}}};
    Action->StartActivation();
    // Targets follow the order of the linked variables. One gives its ObjValue, Latent, but as an
    // entry of the list it is a plain object and stays itself. The integer variable adds no
    // target.
    EXPECT_EQ(Action->Targets, (std::vector<UObject*>{Latent, Action, nullptr, One}));
    // Four targets but three calls: the null entry keeps its place in Targets and is not passed to
    // HandleTarget.
    EXPECT_EQ(Action->Handled, 3); // none is skipped
    std::vector<USeqVar_Int*> Ints;
    // The link was named in lower case; this lookup and the next use other spellings, so link
    // names match without regard to case.
    Action->GetIntVars(Ints, u"TARGET");
    EXPECT_EQ(Ints, std::vector<USeqVar_Int*>{Count});
    EXPECT_EQ(Action->FindVariableLink(u"Target"), 0);
    EXPECT_EQ(Action->FindVariableLink(u"Other"), INDEX_NONE);
}
