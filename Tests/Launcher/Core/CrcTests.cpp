/*
 * Checks CRC-32 values, their text form and the file reader against fixed results and against each
 * other.
 */
#include "Launcher/Core/Crc.h"

#include "Tests/Launcher/Support/ScratchFolder.h"

#include <gtest/gtest.h>

using namespace Launcher;

TEST(CrcTest, IsTheIeeeCrcOfZip)
{
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Crc32("", 0), 0u);
    // Chunked and whole give the same value.
    EXPECT_EQ(UpdateCrc(Crc32("12345", 5), "6789", 4), 0xCBF43926u);
}

TEST(CrcTest, TextHasNoLeadingZerosAndLowerCase)
{
    EXPECT_EQ(FormatCrcText(0xCBF43926u), "cbf43926");
    EXPECT_EQ(FormatCrcText(0x00ABCDEFu), "abcdef");
    EXPECT_EQ(FormatCrcText(0), "0");
}

TEST(CrcTest, CheckComparesTextExactly)
{
    // The comparison is on text, so 00abcdef fails here although ParseCrcText ignores leading
    // zeros.
    EXPECT_TRUE(CrcTextMatches(0x00ABCDEFu, "abcdef"));
    EXPECT_FALSE(CrcTextMatches(0x00ABCDEFu, "00abcdef"));
    EXPECT_FALSE(CrcTextMatches(0x00ABCDEFu, "ABCDEF"));
}

TEST(CrcTest, NumberIgnoresCaseAndLeadingZeros)
{
    EXPECT_EQ(ParseCrcText("00ABCDEF"), 0x00ABCDEFu);
    EXPECT_EQ(ParseCrcText("ffffffff"), 0xFFFFFFFFu);
    // Nine digits make 2^32, one above the largest 32-bit value; it is refused, not wrapped to 0.
    EXPECT_EQ(ParseCrcText("100000000"), std::nullopt);
    EXPECT_EQ(ParseCrcText("12g4"), std::nullopt);
    EXPECT_EQ(ParseCrcText(""), std::nullopt);
}

TEST(CrcTest, FileCrcStreamsAcrossChunks)
{
    const FScratchFolder Folder;
    std::string Content(200'000, 'x');
    // The odd byte lies 150,000 bytes in, so a reader that stops early or repeats its first block
    // gives a different value.
    Content[150'000] = 'y';
    Folder.Write("big.bin", Content);
    EXPECT_EQ(FileCrc((Folder.Path() / "big.bin").string()), Crc32(Content.data(), Content.size()));
    EXPECT_EQ(FileCrc((Folder.Path() / "missing.bin").string()), std::nullopt);
}
