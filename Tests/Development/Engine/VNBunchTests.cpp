// The VN wire format: strings, control messages in bunches, the bunch header, and the message names.
#include "VNTestConnection.h"

#include "Development/Src/Engine/Src/VNControlMessage.h"
#include "Tests/Servers/VN/VNTestServer.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The payload bytes a string is written as.
std::vector<uint8> EncodedString(const FString& Text)
{
    FTestVNLink Link(nullptr);
    FVNControlChannelOutBunch Bunch(Link.Connection->Channels[0]);
    Bunch.WriteString(Text);
    return {Bunch.GetData(), Bunch.GetData() + Bunch.GetNumBytes()};
}

FString DecodedString(const std::vector<uint8>& Bytes, bool& bError)
{
    FVNInBunch Bunch(nullptr);
    Bunch.SetPayload(Bytes.data(), static_cast<int32>(Bytes.size()));
    FString Text = Bunch.ReadString();
    bError = Bunch.IsError();
    return Text;
}

std::vector<uint8> Count(int32 Value)
{
    const uint32 Raw = static_cast<uint32>(Value);
    return {static_cast<uint8>(Raw), static_cast<uint8>(Raw >> 8), static_cast<uint8>(Raw >> 16),
            static_cast<uint8>(Raw >> 24)};
}
} // namespace

TEST(VNBunch, StringsUseOneByteCharactersUnlessOneIsWider)
{
    EXPECT_EQ(EncodedString(u""), (std::vector<uint8>{0, 0, 0, 0}));
    EXPECT_EQ(EncodedString(u"abc"), (std::vector<uint8>{4, 0, 0, 0, 0x61, 0x62, 0x63, 0}));
    EXPECT_EQ(EncodedString(u"\u00ff"), (std::vector<uint8>{2, 0, 0, 0, 0xFF, 0}));
    EXPECT_EQ(EncodedString(u"a\u0100"), (std::vector<uint8>{0xFD, 0xFF, 0xFF, 0xFF, 0x61, 0, 0x00, 0x01, 0, 0}));
}

TEST(VNBunch, ReadStringsTakeTheCountAndRefuseLongOnes)
{
    struct FCase
    {
        std::vector<uint8> Bytes;
        std::u16string Expected;
        bool bError;
    };
    std::vector<uint8> Long = Count(2049);
    Long.resize(Long.size() + 2049, 'x');
    std::vector<uint8> LongWide = Count(-2049);
    LongWide.resize(LongWide.size() + 2 * 2049, 'x');
    std::vector<uint8> Longest = Count(1000);
    Longest.resize(Longest.size() + 999, 'y');
    Longest.push_back(0);
    const FCase Cases[] = {
        {Count(0), u"", false},
        {{1, 0, 0, 0, 0}, u"", false},
        {{4, 0, 0, 0, 'a', 'b', 'c', 0}, u"abc", false},
        {{0xFD, 0xFF, 0xFF, 0xFF, 'a', 0, 0x00, 0x01, 0, 0}, u"a\u0100", false},
        {{4, 0, 0, 0, 'a', 'b'}, u"", true}, // ends before its characters
        {{4, 0, 0}, u"", true},              // ends inside the count
        {Long, u"", true},
        {LongWide, u"", true},
        {Count(INT32_MIN), u"", true},
        {Longest, std::u16string(999, u'y'), false},
    };
    for (const FCase& Case : Cases)
    {
        bool bError = false;
        EXPECT_EQ(DecodedString(Case.Bytes, bError), Case.Expected);
        EXPECT_EQ(bError, Case.bError) << Case.Bytes.size();
    }
}

TEST(VNBunch, NetInfoOnTheControlChannelIsFourteenBytes)
{
    FTestVNLink Link(nullptr);
    int32 First = 1;
    int32 Second = 1;
    FVNNetControlMessage<NMTVN_NetInfo>::Send(Link.Connection, First, Second);
    ASSERT_EQ(Link.Connection->Packets.size(), 1u);
    EXPECT_EQ(Link.Connection->Packets[0],
              (std::vector<uint8>{0x0E, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
    // The same bytes as the server's own encoder makes.
    EXPECT_EQ(Link.Connection->Packets[0], FVNServerBunch().Type(1).Int32(1).Int32(1).Finish());
}

TEST(VNBunch, AMessageLargerThanABunchIsNotSentAndClosesTheConnection)
{
    FRecordingLog Log;
    FTestVNLink Link(nullptr);
    FString Text(std::u16string(1100, u'x'));
    FVNNetControlMessage<NMTVN_DebugText>::Send(Link.Connection, Text);
    EXPECT_TRUE(Link.Connection->Packets.empty());
    EXPECT_TRUE(Log.Contains(NAME_Error, "Control channel bunch overflowed"));
    EXPECT_EQ(Link.Connection->State, EVNConnectionState::Closed);
    EXPECT_EQ(Link.Connection->Channels[0], nullptr);
}

TEST(VNBunch, MessageNamesAreRegisteredByType)
{
    EXPECT_EQ(std::u16string_view(FVNNetControlMessageInfo::GetName(97)), u"Error");
    EXPECT_EQ(std::u16string_view(FVNNetControlMessageInfo::GetName(113)), u"ServerIPAck");
    EXPECT_EQ(std::u16string_view(FVNNetControlMessageInfo::GetName(0)), u"No");
    EXPECT_EQ(std::u16string_view(FVNNetControlMessageInfo::GetName(2)), u"");
    EXPECT_EQ(std::u16string_view(FVNNetControlMessageInfo::GetName(5000)), u"");
}

TEST(VNBunch, BitsAreWrittenLeastSignificantFirstAndTheHeaderIsLittleEndian)
{
    FBitWriter Writer(64);
    Writer.WriteBit(1);
    Writer.WriteBit(0);
    Writer.WriteBit(1);
    Writer.PadToByte();
    FVNBunchHeader Header;
    Header.Size = 0x0203;
    Header.ChIndex = 7;
    Header.ChType = 1;
    Header.Write(Writer);
    ASSERT_EQ(Writer.GetNumBytes(), 5);
    EXPECT_EQ(std::vector<uint8>(Writer.GetData(), Writer.GetData() + 5), (std::vector<uint8>{0x05, 0x03, 0x02, 7, 1}));
    EXPECT_FALSE(Writer.IsError());
    uint8 TooMuch[8] = {};
    Writer.SerializeBits(TooMuch, 64);
    EXPECT_TRUE(Writer.IsError());

    FBitReader Reader(Writer.GetData(), 40);
    EXPECT_EQ(Reader.ReadBit(), 1);
    Reader.SerializeBits(TooMuch, 7);
    FVNBunchHeader Read;
    ASSERT_TRUE(Read.Read(Reader));
    EXPECT_EQ(Read.Size, 0x0203);
    EXPECT_EQ(Read.ChIndex, 7);
    EXPECT_FALSE(Read.Read(Reader));
}
