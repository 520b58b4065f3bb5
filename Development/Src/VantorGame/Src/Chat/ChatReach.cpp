#include "XmppChat.h"

// Until the network-sessions object holds the chat reference, the chat reachable from the stream's
// callbacks is the live chat object that a network-sessions object has claimed.
UUVNXmppChat* FindReachableChat()
{
    for (TObjectIterator<UUVNXmppChat> Chat; Chat; ++Chat)
    {
        if (Chat->NetSessions)
        {
            return *Chat;
        }
    }
    return nullptr;
}
