// Script events: declared by a native class, handled by a script class, masked by states.
#include "Platform/Script/Events.h"

#include <gtest/gtest.h>

namespace
{
class UTestPawn : public UObject
{
    NATIVE_CLASS(UTestPawn, UObject, TestPackage, 0x0, Game)

public:
    // Each declaration gives the class a caller with event before the name, here eventLogoutAns;
    // the tests call that and never the handler itself.
    SCRIPT_EVENT(LogoutAns, void(int32 Code))
    SCRIPT_EVENT(GetAimLocation, float(float Distance, FString& OutTarget))
    SCRIPT_EVENT(Unhandled, int32(int32 Value))
};

// A script class: defaults in its constructor, bodies for the events it handles.
class UScriptPawn : public UTestPawn
{
    NATIVE_CLASS(UScriptPawn, UTestPawn, TestScript, 0x0, Game)

public:
    // A plain method that overrides nothing: it is tied to the event by its entry in
    // SCRIPT_HANDLERS below.
    void LogoutAns(int32 Code) { Codes.Add(Code); }
    float GetAimLocation(float Distance, FString& OutTarget)
    {
        OutTarget = u"enemy";
        return Distance * 2.0f;
    }
    void LogoutWhileDead(int32 Code) { Codes.Add(-Code); }
    void BeginState() { ++StateChanges; }

    TArray<int32> Codes;
    int32 StateChanges = 0;
};

// A native class whose script part gives bodies without a script subclass.
class UTestChatObject : public UObject
{
    NATIVE_CLASS(UTestChatObject, UObject, TestPackage, 0x0, Game)

public:
    SCRIPT_EVENT(OnLogin, int32(const FString& Account, int32& OutAttempts))
    int32 Logins = 0;
};

// A handler outside the class takes the object first and then the event's own parameters, in the
// same order and types.
int32 ChatOnLogin(UTestChatObject& Chat, const FString& Account, int32& OutAttempts)
{
    OutAttempts = ++Chat.Logins;
    return Account.Len();
}

// A handler of another signature under the same name does not get through the table.
struct FLogoutAnsAlias
{
    using EventSignature_LogoutAns = void(int32);
};
} // namespace

// A state lists only what differs from the class. Dead silences GetAimLocation and adds
// BeginState, while LogoutAns still reaches the class body; Frozen silences LogoutAns and has no
// BeginState.
SCRIPT_HANDLERS(UScriptPawn, HANDLE(LogoutAns), HANDLE(GetAimLocation),
                STATE(Dead, IGNORES(GetAimLocation), HANDLE(BeginState)), STATE(Frozen, IGNORES(LogoutAns)))

SCRIPT_HANDLERS(UTestChatObject, HANDLE_FN(OnLogin, ChatOnLogin))

TEST(ScriptEvents, FreeFunctionHandlerReceivesTheObjectAndItsParameters)
{
    UTestChatObject* Chat = ConstructObject<UTestChatObject>();
    int32 Attempts = 0;
    EXPECT_EQ(Chat->eventOnLogin(FString(u"player"), Attempts), 6);
    EXPECT_EQ(Chat->eventOnLogin(FString(u"p2"), Attempts), 2);
    EXPECT_EQ(Attempts, 2);
    EXPECT_EQ(Chat->Logins, 2);
}

TEST(ScriptEvents, DeclaredEventWithoutHandlerHasAnEmptyBodyAndZeroResult)
{
    UTestPawn* Pawn = ConstructObject<UTestPawn>();
    Pawn->eventLogoutAns(3);
    // The argument is 5, so a result of 0 can't be the parameter handed back.
    EXPECT_EQ(Pawn->eventUnhandled(5), 0);
}

TEST(ScriptEvents, HandlerReceivesParametersAndGivesResultAndOutParameters)
{
    UScriptPawn* Pawn = ConstructObject<UScriptPawn>();
    Pawn->eventLogoutAns(3);
    FString Target;
    EXPECT_FLOAT_EQ(Pawn->eventGetAimLocation(1.5f, Target), 3.0f);
    EXPECT_EQ(Target, u"enemy");
    ASSERT_EQ(Pawn->Codes.Num(), 1);
    EXPECT_EQ(Pawn->Codes[0], 3);
}

TEST(ScriptEvents, StateMasksTheClassHandlers)
{
    UScriptPawn* Pawn = ConstructObject<UScriptPawn>();
    ASSERT_TRUE(Pawn->GotoState(FName("Dead")));
    // BeginState has run by the time GotoState returns.
    EXPECT_EQ(Pawn->StateChanges, 1);
    FString Target = u"unchanged";
    // An ignored event acts like one without a handler: it gives a zero result and leaves the out
    // parameter as the caller set it.
    EXPECT_FLOAT_EQ(Pawn->eventGetAimLocation(1.5f, Target), 0.0f);
    EXPECT_EQ(Target, u"unchanged");
    Pawn->eventLogoutAns(4); // not masked by Dead: the class body runs
    ASSERT_TRUE(Pawn->GotoState(FName("Frozen")));
    Pawn->eventLogoutAns(5);
    // NAME_None leaves the state, and the class handlers apply again.
    ASSERT_TRUE(Pawn->GotoState(NAME_None));
    Pawn->eventLogoutAns(6);
    // Code 4 came through in Dead and 6 after leaving the states; 5 was dropped in Frozen.
    EXPECT_EQ(Pawn->Codes, (TArray<int32>{4, 6}));
    EXPECT_FALSE(Pawn->GotoState(FName("NoSuchState")));
}

TEST(ScriptEvents, UndeclaredEventByNameIsFatal)
{
    UTestPawn* Pawn = ConstructObject<UTestPawn>();
    // The death test runs the call in a child process, so the fatal error doesn't end the whole
    // run.
    EXPECT_DEATH(Pawn->FindFunctionChecked(FName("NeverDeclared")), "Failed to find function NeverDeclared in");
}
