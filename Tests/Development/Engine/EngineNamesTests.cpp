#include "Development/Src/Engine/Src/EngineNames.h"

#include "Platform/Core/Log.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Read while the program starts, before main and before any package or test has run.
const std::string GNameAt2000BeforeMain = FName::FromIndex(2000).ToUtf8();
const char* const GColorOfVNTcpDSBeforeMain = FConsoleColors::Find(NAME_VNTcpDS);

struct FCategoryCase
{
    int32 Index;
    EName Constant;
    const char* Text;
    const char* Color;
};

const FCategoryCase GCategories[] = {
    {2000, NAME_VNNet, "VNNet", "1011"},
    {2001, NAME_VNTcp, "VNTcp", "0101"},
    {2002, NAME_VNNetwork, "VNNetwork", "00000101"},
    {2003, NAME_VNTcpClient, "VNTcpClient", "0100"},
    {2004, NAME_VNTcpChat, "VNTcpChat", "0111"},
    {2005, NAME_VNTcpDS, "VNTcpDS", "00000100"},
    {2010, NAME_LogRed, "LogRed", "1001"},
    {2011, NAME_LogGreen, "LogGreen", "0101"},
    {2012, NAME_LogBlue, "LogBlue", "0011"},
    {2013, NAME_LogYellow, "LogYellow", "1101"},
    {2014, NAME_LogCyan, "LogCyan", "0111"},
    {2015, NAME_LogPurple, "LogPurple", "1011"},
    {2016, NAME_LogWhite, "LogWhite", "1111"},
    {2017, NAME_LogInverseRed, "LogInverseRed", "00001001"},
    {2018, NAME_LogInverseGreen, "LogInverseGreen", "00000101"},
    {2019, NAME_LogInverseBlue, "LogInverseBlue", "00000011"},
    {2020, NAME_LogInverseYellow, "LogInverseYellow", "00001101"},
    {2021, NAME_LogInverseCyan, "LogInverseCyan", "00000111"},
    {2022, NAME_LogInversePurple, "LogInversePurple", "00001011"},
    {2023, NAME_LogInverseWhite, "LogInverseWhite", "00001111"},
};

// Everything a console device wrote to a file.
std::string ReadAll(std::FILE* File)
{
    std::rewind(File);
    std::string Text;
    char Buffer[256];
    while (const std::size_t Count = std::fread(Buffer, 1, sizeof(Buffer), File))
    {
        Text.append(Buffer, Count);
    }
    return Text;
}
} // namespace

TEST(EngineNames, CategoriesExistBeforeMain)
{
    EXPECT_EQ(GNameAt2000BeforeMain, "VNNet");
    ASSERT_NE(GColorOfVNTcpDSBeforeMain, nullptr);
    EXPECT_STREQ(GColorOfVNTcpDSBeforeMain, "00000100");
}

TEST(EngineNames, CategoriesSitAtTheirIndicesWithTheirColours)
{
    for (const FCategoryCase& Case : GCategories)
    {
        EXPECT_EQ(static_cast<int32>(Case.Constant), Case.Index) << Case.Text;
        EXPECT_EQ(FName::FromIndex(Case.Index).ToUtf8(), Case.Text);
        // A name made from the text, as script does, is the hard-coded one.
        EXPECT_EQ(FName(Case.Text, FNAME_Find), FName(Case.Constant)) << Case.Text;
        const char* Color = FConsoleColors::Find(Case.Constant);
        ASSERT_NE(Color, nullptr) << Case.Text;
        EXPECT_STREQ(Color, Case.Color) << Case.Text;
    }
    for (int32 Index = 2006; Index <= 2009; ++Index)
    {
        EXPECT_TRUE(FName::FromIndex(Index).IsNone()) << Index;
    }
}

TEST(EngineNames, AServerAgentLineIsBlackOnDarkGreenThenDefault)
{
    std::FILE* File = std::tmpfile();
    ASSERT_NE(File, nullptr);
    {
        FOutputDeviceConsole Console(File, true);
        FLog::Get().AddDevice(&Console);
        VLog(NAME_VNTcpDS, "[%s] status %d", "AgentLink", 3);
        VLog(NAME_None, "bare line");
        VLog(NAME_Log, "ordinary");
        FLog::Get().RemoveDevice(&Console);
    }
    EXPECT_EQ(ReadAll(File), "\x1b[0;30;42mVNTcpDS: [AgentLink] status 3\n\x1b[0m"
                             "bare line\n"
                             "Log: ordinary\n");
    std::fclose(File);
}

TEST(EngineNames, EnginePackageNamesAreFoundOrAdded)
{
    // A script class may have made one of the names before the table is built.
    const FName Existing(u"SetProgressMessageVN");
    AutoGenerateNamesEngine();
    EXPECT_EQ(ENGINE_SetProgressMessageVN, Existing);
    EXPECT_EQ(ENGINE_NotifyPendingConnectionLostVN.ToUtf8(), "NotifyPendingConnectionLostVN");
    EXPECT_EQ(ENGINE_SetProgressMessageVN.ToUtf8(), "SetProgressMessageVN");

    const FName First = ENGINE_NotifyPendingConnectionLostVN;
    AutoGenerateNamesEngine();
    EXPECT_EQ(ENGINE_NotifyPendingConnectionLostVN, First);
}
