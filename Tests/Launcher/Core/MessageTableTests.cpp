/*
 * Checks the message table's built-in texts, its answers for unusual indexes and the length limit
 * on texts set later.
 */
#include "Launcher/Core/MessageTable.h"

#include <gtest/gtest.h>

using namespace Launcher;

TEST(MessageTableTest, BuiltInTextsAndBounds)
{
    MessageTable Table;
    Table.Reset();
    EXPECT_STREQ(Table.GetMessageText(MsgTitle), "Vantor launcher");
    EXPECT_STREQ(Table.GetMessageText(MsgCannotRemoveTemp), "Failed to remove temporary folder. ");
    EXPECT_STREQ(Table.GetMessageText(MsgStartDownloading), "Start downloading");
    // The text comes back as a pattern, with %s and %d still in place to be filled in that order.
    EXPECT_STREQ(Table.GetMessageText(MsgUntrustedServer),
                 "The patch server %s could not be verified (certificate error %d).\nThe connection is not secure, so "
                 "nothing was downloaded.");
    // An index inside the table but without a text gives an empty string, not the out-of-range
    // answer.
    EXPECT_STREQ(Table.GetMessageText(51), "");
    EXPECT_STREQ(Table.GetMessageText(500), "Invalid msg");
    EXPECT_STREQ(Table.GetMessageText(-1), "Invalid msg");
}

TEST(MessageTableTest, LongTextIsCutToItsEntry)
{
    MessageTable Table;
    Table.Reset();
    Table.SetMessageText(60, std::string(400, 'k'));
    // One place of the entry is kept for the closing NUL.
    EXPECT_EQ(std::string(Table.GetMessageText(60)).size(), MessageLength - 1);
    Table.Reset();
    EXPECT_STREQ(Table.GetMessageText(60), "");
}
