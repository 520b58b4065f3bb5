/*
 * Builds delta packages byte by byte in memory and checks how the index reader takes them. U32 and
 * Item write the format, Read hands the bytes to ReadDeltaPackageIndex through an in-memory
 * source, and the tests look at the index or the error code. The layout is a five-byte magic, a
 * total size under DELT2 alone, an item count, then the items.
 */
#include "Launcher/Core/DeltaPackage.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace Launcher;

namespace
{
class FMemorySource final : public IPackageSource
{
public:
    explicit FMemorySource(std::string InBytes)
        : Bytes(std::move(InBytes))
    {
    }
    std::uint64_t Size() const override { return Bytes.size(); }
    bool ReadAt(std::uint64_t Offset, void* Buffer, std::size_t Count) override
    {
        // The offset is checked first, so the subtraction cannot wrap; adding Offset and Count
        // instead could overflow and let a bad range through.
        if (Offset > Bytes.size() || Count > Bytes.size() - Offset)
        {
            return false;
        }
        std::memcpy(Buffer, Bytes.data() + Offset, Count);
        return true;
    }

private:
    std::string Bytes;
};

// Writes the lowest byte first whatever the host's order: 1234 is 0x4D2 and becomes D2 04 00 00.
std::string U32(std::uint32_t Value)
{
    std::string Bytes(4, '\0');
    for (int Index = 0; Index < 4; ++Index)
    {
        Bytes[static_cast<std::size_t>(Index)] = static_cast<char>((Value >> (8 * Index)) & 0xFF);
    }
    return Bytes;
}

// After the name come 16 fixed bytes: type, two file time words (the second is the high one) and
// data length. The data follows straight on, with no padding.
std::string Item(const std::string& Name, std::uint32_t Type, const std::string& Data)
{
    return U32(static_cast<std::uint32_t>(Name.size())) + Name + U32(Type) + U32(0x11111111) + U32(0x01D00000) +
           U32(static_cast<std::uint32_t>(Data.size())) + Data;
}

std::optional<FDeltaPackageIndex> Read(const std::string& Bytes, FDeltaParseError& Error)
{
    FMemorySource Source(Bytes);
    return ReadDeltaPackageIndex(Source, Error);
}
} // namespace

TEST(DeltaPackageTest, ReadsBothMagicsAndLocatesData)
{
    const std::string Items = Item("a\\b.dat", 0, "xyz") + Item("c.dat", 1, "");
    FDeltaParseError Error;
    const auto Old = Read("DELTA" + U32(2) + Items, Error);
    ASSERT_TRUE(Old);
    EXPECT_FALSE(Old->TotalSize);
    ASSERT_EQ(Old->Items.size(), 2u);
    EXPECT_EQ(Old->Items[0].Name, "a\\b.dat");
    EXPECT_EQ(Old->Items[0].DataLength, 3u);
    // Magic 5, count 4, name length 4, name 7 and the 16 bytes after it put the data at 36; under
    // DELT2 the size field moves it to 40.
    EXPECT_EQ(Old->Items[0].DataOffset, 5u + 4u + 4u + 7u + 16u);
    EXPECT_EQ(Old->Items[1].Type, EDeltaItemType::Delta);
    EXPECT_EQ(Old->Items[1].FileTime.High, 0x01D00000u);

    const auto New = Read("DELT2" + U32(1234) + U32(2) + Items, Error);
    ASSERT_TRUE(New);
    EXPECT_EQ(New->TotalSize, 1234u);
    EXPECT_EQ(New->Items[0].DataOffset, Old->Items[0].DataOffset + 4);
}

TEST(DeltaPackageTest, EmptyPackageIsValid)
{
    FDeltaParseError Error;
    const auto Index = Read("DELTA" + U32(0), Error);
    ASSERT_TRUE(Index);
    EXPECT_TRUE(Index->Items.empty());
}

TEST(DeltaPackageTest, RefusesBeforeWritingAnything)
{
    struct FCase
    {
        const char* What;
        std::string Bytes;
        int Code;
    };
    // The name length of 200 and the data length of 1000 run past the few bytes that follow them.
    // The unsafe name comes second, so a valid first item is not enough to get a package accepted.
    // The unknown type is the one case with a code of its own.
    const FCase Cases[] = {
        {"fifth byte", "DELTB" + U32(0), DeltaBadMagic},
        {"other magic", "XDELT" + U32(0), DeltaBadMagic},
        {"cut header", "DELT2" + U32(5), DeltaBadMagic},
        {"count beyond the file", "DELTA" + U32(0xFFFFFFFF) + Item("a", 0, ""), DeltaBadMagic},
        {"name length beyond the file", "DELTA" + U32(1) + U32(200) + "abc" + std::string(20, '\0'), DeltaBadMagic},
        {"name too long", "DELTA" + U32(1) + Item(std::string(260, 'n'), 0, ""), DeltaBadMagic},
        {"data beyond the file", "DELTA" + U32(1) + U32(1) + "a" + U32(0) + U32(0) + U32(0) + U32(1000) + "xy",
         DeltaBadMagic},
        {"unsafe second name", "DELTA" + U32(2) + Item("ok", 0, "") + Item("..\\x", 0, ""), DeltaBadMagic},
        {"device name", "DELTA" + U32(1) + Item("aux.dat", 1, ""), DeltaBadMagic},
        {"unknown type", "DELTA" + U32(1) + Item("a", 2, ""), DeltaBadType},
    };
    for (const FCase& Case : Cases)
    {
        FDeltaParseError Error;
        EXPECT_FALSE(Read(Case.Bytes, Error)) << Case.What;
        EXPECT_EQ(Error.Code, Case.Code) << Case.What;
    }
}

TEST(DeltaPackageTest, PeeksAnnouncedSize)
{
    const std::string Head = "DELT2" + U32(777) + U32(0);
    EXPECT_EQ(PeekDeltaTotalSize(Head.data(), Head.size()), 777u);
    // The size field ends at byte 9, so 8 bytes are one short.
    EXPECT_EQ(PeekDeltaTotalSize(Head.data(), 8), std::nullopt);
    // Under this magic the same four bytes are the item count, so no size is announced.
    const std::string Old = "DELTA" + U32(777);
    EXPECT_EQ(PeekDeltaTotalSize(Old.data(), Old.size()), std::nullopt);
}

TEST(DeltaPackageTest, FolderByKind)
{
    EXPECT_STREQ(DeltaFolderForKind(1), "_micro");
    EXPECT_STREQ(DeltaFolderForKind(5), "_micro");
    EXPECT_STREQ(DeltaFolderForKind(4), "_minor");
    EXPECT_STREQ(DeltaFolderForKind(3), "_major");
    EXPECT_STREQ(DeltaFolderForKind(9), "_major");
}
