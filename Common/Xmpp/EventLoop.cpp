#include "EventLoop.h"

#include "Client.h"

#include <algorithm>
#include <memory>

namespace Xmpp
{
namespace
{
std::unique_ptr<EventLoop>& ThreadLoop()
{
    thread_local std::unique_ptr<EventLoop> Loop;
    return Loop;
}
} // namespace

EventLoop* EventLoop::Current()
{
    std::unique_ptr<EventLoop>& Loop = ThreadLoop();
    if (!Loop)
    {
        Loop = std::make_unique<EventLoop>();
    }
    return Loop.get();
}

void EventLoop::ReleaseCurrent()
{
    ThreadLoop().reset();
}

void EventLoop::Register(Client* Stream)
{
    if (std::find(Clients.begin(), Clients.end(), Stream) == Clients.end())
    {
        Clients.push_back(Stream);
    }
}

void EventLoop::Unregister(Client* Stream)
{
    std::replace(Clients.begin(), Clients.end(), Stream, static_cast<Client*>(nullptr));
}

bool EventLoop::ProcessMessages(int /*WaitMs*/)
{
    if (bQuitting)
    {
        return false;
    }
    // A client may go away during another's pass (its owner reacting to an event): its entry is cleared
    // then and skipped here.
    for (std::size_t Index = 0; Index < Clients.size() && !bQuitting; ++Index)
    {
        if (Client* Stream = Clients[Index])
        {
            Stream->Process();
        }
    }
    Clients.erase(std::remove(Clients.begin(), Clients.end(), nullptr), Clients.end());
    return !bQuitting;
}
} // namespace Xmpp
