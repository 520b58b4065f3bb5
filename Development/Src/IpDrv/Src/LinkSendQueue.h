// FLinkSendQueue: the bytes a link has queued and its socket has not taken yet, in order. Taken bytes leave
// the front without moving the rest each time: the queue keeps an offset and closes the gap once more bytes
// were taken than wait, so draining a queue costs the same per byte however long it is.
#pragma once

#include "Platform/Core/Containers/Array.h"

class FLinkSendQueue
{
public:
    // Bytes waiting.
    int32 Num() const { return Bytes.Num() - Head; }
    bool IsEmpty() const { return Num() == 0; }
    // The first waiting byte.
    const uint8* GetData() const { return Bytes.GetData() + Head; }

    // Appends Count bytes; the count appended, 0 when nothing was (no bytes, or a queue whose count would
    // outgrow an int32).
    int32 Append(const uint8* Data, int32 Count);
    // Drops the first Count waiting bytes, which the socket took.
    void Consume(int32 Count);
    // Drops everything and frees the storage.
    void Empty();

private:
    TArray<uint8> Bytes;
    // Bytes at the front of Bytes that were already taken.
    int32 Head = 0;
};
