// Running a client of the stream library against a local server in a test.
#pragma once

#include "Common/Xmpp/Client.h"
#include "Common/Xmpp/EventLoop.h"
#include "Common/Xmpp/Log.h"

#include <chrono>
#include <thread>
#include <vector>

namespace XmppTest
{
// Passes the loop until Done or the deadline; Done's last answer.
template <typename Predicate>
bool RunUntil(Xmpp::EventLoop& Loop, Predicate&& Done, double Seconds = 20.0)
{
    const double Deadline = Xmpp::Client::Now() + Seconds;
    while (!Done())
    {
        if (Xmpp::Client::Now() > Deadline)
        {
            return Done();
        }
        Loop.ProcessMessages(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline Xmpp::Settings SettingsFor(const std::string& User, const std::string& Password, int Port,
                                  const std::string& CaFile, const std::string& Host = "localhost")
{
    Xmpp::Settings Config;
    Config.User = User;
    Config.Password = Password;
    Config.Domain = "localhost";
    Config.Resource = "Vantor";
    Config.ServerHost = Host;
    Config.ServerPort = Port;
    Config.CaFile = CaFile;
    return Config;
}

// A client on its own loop that records its state changes.
struct FRecordingClient
{
    Xmpp::EventLoop Loop;
    Xmpp::Client Stream{Loop};
    std::vector<Xmpp::State> States;

    FRecordingClient()
    {
        Stream.OnStateChange = [this](Xmpp::State NewState) { States.push_back(NewState); };
    }
    bool RunUntilState(Xmpp::State Wanted, double Seconds = 20.0)
    {
        return RunUntil(
            Loop, [&] { return Stream.GetState() == Wanted; }, Seconds);
    }
};
} // namespace XmppTest
