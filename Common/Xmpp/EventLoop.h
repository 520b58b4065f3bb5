// The loop that runs the clients of one thread: each ProcessMessages call gives every client one pass.
// The thread that first asks for its loop owns it; the loop never waits for the network.
#pragma once

#include <vector>

namespace Xmpp
{
class Client;

class EventLoop
{
public:
    // The calling thread's loop, made on first use.
    static EventLoop* Current();
    // Forgets the calling thread's loop; clients still on it must be gone.
    static void ReleaseCurrent();

    EventLoop() = default;
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    void Register(Client* Stream);
    void Unregister(Client* Stream);

    // Gives every client one pass; WaitMs is how long the caller would wait for work, and the loop takes
    // none of it. False once Quit has been asked.
    bool ProcessMessages(int WaitMs);
    // Stops processing until Restart.
    void Quit() { bQuitting = true; }
    bool IsQuitting() const { return bQuitting; }
    void Restart() { bQuitting = false; }

private:
    std::vector<Client*> Clients;
    bool bQuitting = false;
};
} // namespace Xmpp
