/*
 * Start launches one detached reader that queues the lines of standard input, and PopLine takes
 * them from the front, oldest first, under the same mutex.
 */
#include "ConsoleInput.h"

#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace
{
std::mutex GLinesLock;
std::deque<std::string> GLines;
bool GStarted = false;
} // namespace

namespace FConsoleInput
{
void Start()
{
    if (GStarted)
    {
        return;
    }
    GStarted = true;
    // Detached: a blocking read must not hold up the program's exit.
    std::thread(
        []
        {
            std::string Line;
            while (std::getline(std::cin, Line))
            {
                // Input with CRLF line ends can leave a '\r' behind; without this, "exit\r" would
                // not match a command.
                if (!Line.empty() && Line.back() == '\r')
                {
                    Line.pop_back();
                }
                // Locked only after getline has returned, so PopLine never waits for someone to
                // type.
                const std::lock_guard Lock(GLinesLock);
                GLines.push_back(Line);
            }
        })
        .detach();
}

std::optional<FString> PopLine()
{
    const std::lock_guard Lock(GLinesLock);
    if (GLines.empty())
    {
        return std::nullopt;
    }
    FString Line = FString::FromUtf8(GLines.front());
    GLines.pop_front();
    return Line;
}
} // namespace FConsoleInput
