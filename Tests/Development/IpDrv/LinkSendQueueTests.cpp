// The send queue: what the socket takes leaves the front, whatever the cuts, and the rest keeps its order.
#include "Development/Src/IpDrv/Src/LinkSendQueue.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

TEST(LinkSendQueueTest, TakenBytesLeaveTheFrontAndTheRestKeepsItsOrder)
{
    FLinkSendQueue Queue;
    std::vector<uint8> Expected;
    uint8 Next = 0;
    // Appends and takes of every size against each other, so the gap closes at different points.
    const std::vector<std::pair<int32, int32>> Steps = {{10, 3}, {5, 4}, {0, 7}, {100, 1}, {1, 60},
                                                        {7, 48}, {3, 0}, {0, 5}, {64, 64}, {2, 1}};
    for (const auto& [Added, Taken] : Steps)
    {
        std::vector<uint8> Bytes(static_cast<std::size_t>(Added));
        for (uint8& Byte : Bytes)
        {
            Byte = Next++;
        }
        EXPECT_EQ(Queue.Append(Bytes.data(), Added), Added);
        Expected.insert(Expected.end(), Bytes.begin(), Bytes.end());
        Queue.Consume(Taken);
        Expected.erase(Expected.begin(), Expected.begin() + std::min<std::size_t>(Taken, Expected.size()));
        ASSERT_EQ(Queue.Num(), static_cast<int32>(Expected.size()));
        EXPECT_EQ(std::vector<uint8>(Queue.GetData(), Queue.GetData() + Queue.Num()), Expected);
    }
    Queue.Consume(Queue.Num() + 10);
    EXPECT_TRUE(Queue.IsEmpty());
    Queue.Consume(-1);
    EXPECT_TRUE(Queue.IsEmpty());
}

TEST(LinkSendQueueTest, NothingIsQueuedForANonPositiveCount)
{
    FLinkSendQueue Queue;
    const uint8 Byte = 1;
    EXPECT_EQ(Queue.Append(&Byte, 0), 0);
    EXPECT_EQ(Queue.Append(&Byte, -5), 0);
    EXPECT_EQ(Queue.Append(&Byte, std::numeric_limits<int32>::min()), 0);
    EXPECT_TRUE(Queue.IsEmpty());
}
