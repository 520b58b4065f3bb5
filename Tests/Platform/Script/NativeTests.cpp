// The native boundary, exercised the way script uses it: by name, through the class's lookup table.
#include "Platform/Script/Natives.h"

#include <gtest/gtest.h>

namespace
{
class UTestLink : public UObject
{
    NATIVE_CLASS(UTestLink, UObject, TestPackage, 0x8, Engine)

public:
    bool S_RoomJoinReq(const FString& Account, int32 RoomId, int64 RoomSerial, const FString& Password)
    {
        // The slash shows both parts in one string: an omitted password leaves nothing after it.
        Sent = Account + u"/" + Password;
        LastId = RoomId;
        LastSerial = RoomSerial;
        return !Account.IsEmpty();
    }

    // Out arrays, as the chat's roster list fills them.
    void GetRosterList(TArray<FString>& Jids, TArray<int32>& Shows)
    {
        // Adds to the caller's arrays without emptying them, so two calls leave two entries.
        Jids.Add(u"a@host");
        Shows.Add(3);
    }

    FString IpAddrToString(int32 /*Address*/, bool bAppendPort)
    {
        return bAppendPort ? FString(u"with port") : FString(u"without port");
    }

    // An iterator native with an optional parameter after its out parameter: yields until the loop breaks.
    void AllMembers(int32 Limit, int32& Out, int32 Step, const FScriptIterator& Body)
    {
        // Out is the caller's own variable and also the loop counter: the body reads the current
        // value from it. After a break it keeps that value; after a full run it holds the first
        // value not below Limit.
        for (Out = 0; Out < Limit; Out += Step)
        {
            if (!Body())
            {
                return;
            }
        }
    }

    FString Sent;
    int32 LastId = 0;
    int64 LastSerial = 0;
};

class UCaseLink : public UObject
{
    NATIVE_CLASS(UCaseLink, UObject, TestPackage, 0x8, Engine)
};

class UTestLinkChild : public UTestLink
{
    // Declares no natives of its own, so calls by name on this class have to find those of its
    // parent.
    NATIVE_CLASS(UTestLinkChild, UTestLink, TestPackage, 0x8, Engine)
};
} // namespace

// The values after a name stand in for trailing arguments the caller omits: an empty Password,
// true for bAppendPort and 1 for Step. The loop body of AllMembers is not among them. The order
// here is the order of the table, which the first test reads by index.
NATIVES(UTestLink, NATIVE(S_RoomJoinReq, FString()), NATIVE(GetRosterList), NATIVE(IpAddrToString, true),
        NATIVE(AllMembers, 1))

class NativeBindingTest : public testing::Test
{
protected:
    void SetUp() override { RegisterNatives<UTestLink>(); }
};

TEST_F(NativeBindingTest, TableEntriesAreClassExecNative)
{
    const FNativeFunctionLookup* Table = UTestLink::StaticNatives();
    ASSERT_EQ(CountNatives(Table), 4);
    EXPECT_STREQ(Table[0].Name, "UTestLinkexecS_RoomJoinReq");
    EXPECT_STREQ(Table[3].Name, "UTestLinkexecAllMembers");
    // One entry past the four natives ends the table; both its fields are null.
    EXPECT_EQ(Table[4].Name, nullptr);
    EXPECT_EQ(Table[4].Pointer, nullptr);
    // The table's key is the registered name, without the prefix letter.
    EXPECT_EQ(FNativeLookupMap::Find(FName("TestLink")), Table);
    EXPECT_EQ(FNativeLookupMap::Find(FName("UTestLink")), nullptr);
}

TEST_F(NativeBindingTest, CallsWithAllArgumentsAndWithTheOptionalOneOmitted)
{
    UTestLinkChild* Link = ConstructObject<UTestLinkChild>();
    // The serial needs more than 32 bits, so it shows that an int64 arrives whole. The casts
    // matter, as argument types must match exactly.
    EXPECT_TRUE(CallNative<bool>(Link, "S_RoomJoinReq", FString(u"ab"), 7, int64(1) << 40, FString(u"pw")));
    EXPECT_EQ(Link->Sent, u"ab/pw");
    EXPECT_EQ(Link->LastSerial, int64(1) << 40);

    // The password is omitted and filled in from the table; the result is false because the
    // account is empty.
    EXPECT_FALSE(CallNative<bool>(Link, "S_RoomJoinReq", FString(), 8, int64(2)));
    EXPECT_EQ(Link->Sent, u"/");
    EXPECT_EQ(Link->LastId, 8);

    EXPECT_EQ(CallNative<FString>(Link, "IpAddrToString", 0), u"with port");
    EXPECT_EQ(CallNative<FString>(Link, "IpAddrToString", 0, false), u"without port");
}

TEST_F(NativeBindingTest, OutParametersWriteTheCallersVariables)
{
    UTestLink* Link = ConstructObject<UTestLink>();
    TArray<FString> Jids;
    TArray<int32> Shows;
    CallNative(Link, "GetRosterList", Jids, Shows);
    CallNative(Link, "GetRosterList", Jids, Shows);
    ASSERT_EQ(Jids.Num(), 2);
    EXPECT_EQ(Jids[1], u"a@host");
    EXPECT_EQ(Shows[0], 3);
}

TEST_F(NativeBindingTest, IteratorRunsTheLoopBodyUntilItBreaks)
{
    UTestLink* Link = ConstructObject<UTestLink>();
    int32 Member = -1;
    int32 Visits = 0;
    // True for the first two visits and false at the third, so the loop breaks while Member is 2.
    // Step is omitted and counts as 1.
    auto Body = [&] { return ++Visits < 3; };
    CallIteratorNative(Link, "AllMembers", FScriptIterator(Body), 10, Member);
    EXPECT_EQ(Visits, 3);
    EXPECT_EQ(Member, 2);
    Visits = 0;
    auto Whole = [&] { return ++Visits > 0; };
    CallIteratorNative(Link, "AllMembers", FScriptIterator(Whole), 10, Member, 4);
    EXPECT_EQ(Visits, 3); // 0, 4, 8
    EXPECT_DEATH(CallNative(Link, "AllMembers", 10, Member), "AllMembers.*needs a loop body");
}

TEST_F(NativeBindingTest, EntryTextMustMatchExactlyCaseIncluded)
{
    // Static, so the array stays valid for as long as the lookup map may refer to it.
    static const FNativeFunctionLookup CaseOnly[] = {
        {"utestlinkexecS_RoomJoinReq", UTestLink::StaticNatives()[0].Pointer}, {nullptr, nullptr}};
    FNativeLookupMap::Set(UCaseLink::StaticClass()->GetFName(), CaseOnly);
    EXPECT_EQ(UCaseLink::StaticClass()->FindFunction(FName("S_RoomJoinReq")), nullptr);
}

TEST_F(NativeBindingTest, WrongArgumentTypeIsFatalAndNamesTheNative)
{
    UTestLink* Link = ConstructObject<UTestLink>();
    // An int64 is not narrowed to the int32 that RoomId takes, even though 7 would fit.
    EXPECT_DEATH(CallNative<bool>(Link, "S_RoomJoinReq", FString(u"ab"), int64(7), int64(1)),
                 "S_RoomJoinReq.*wrong type");
    // Only the password has a default, so leaving out the room's id and serial is fatal.
    EXPECT_DEATH(CallNative<bool>(Link, "S_RoomJoinReq", FString(u"ab")), "S_RoomJoinReq.*missing argument");
    TArray<FString> Jids;
    TArray<int32> Shows;
    // A temporary array gives the out parameter no variable of the caller to write to.
    EXPECT_DEATH(CallNative(Link, "GetRosterList", TArray<FString>(), Shows), "GetRosterList.*needs a variable");
    EXPECT_DEATH(CallNative(Link, "NoSuchNative"), "No native NoSuchNative");
}
