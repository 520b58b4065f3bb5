#include "LinkSendQueue.h"

#include <limits>

namespace
{
// A drained queue keeps storage up to this size for the next burst and frees a larger one.
constexpr int32 KeptCapacity = 64 * 1024;
} // namespace

int32 FLinkSendQueue::Append(const uint8* Data, int32 Count)
{
    // A peer that never reads lets the queue grow; its count must still fit the array's int32.
    if (Count <= 0 || Count > std::numeric_limits<int32>::max() - Bytes.Num())
    {
        return 0;
    }
    Bytes.Append(Data, Count);
    return Count;
}

void FLinkSendQueue::Consume(int32 Count)
{
    Head += std::min(std::max(Count, 0), Num());
    if (Head == Bytes.Num())
    {
        if (Bytes.Max() > KeptCapacity)
        {
            Bytes.Empty();
        }
        else
        {
            Bytes.Reset();
        }
        Head = 0;
    }
    else if (Head >= Num())
    {
        // No more bytes move than were taken since the last move, so the moves cost at most one per byte sent.
        Bytes.RemoveAt(0, Head);
        Head = 0;
    }
}

void FLinkSendQueue::Empty()
{
    Bytes.Empty();
    Head = 0;
}
