// A local server that a test runs as a child process: its standard output is read line by line on a thread
// of its own, and it is stopped (its whole process group) when the object goes. The servers are Linux
// programs; a Windows test program (under Wine) starts them as Linux processes through Wine's own process
// start, and stops them by ending their standard input, which each of them ends on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FServerProcess
{
public:
    // Starts Program with Arguments; the child's standard input stays open until Stop.
    FServerProcess(const std::string& Program, const std::vector<std::string>& Arguments);
    ~FServerProcess();
    FServerProcess(const FServerProcess&) = delete;
    FServerProcess& operator=(const FServerProcess&) = delete;

    // Waits for a line that contains Fragment; the line, or empty after the deadline or the child's end.
    std::string WaitForLine(const std::string& Fragment, std::chrono::milliseconds Timeout = std::chrono::seconds(30));
    bool HasLine(const std::string& Fragment) const;
    std::vector<std::string> Lines() const;
    // The key=value words of a line ("READY port=123 ca=/x").
    static std::map<std::string, std::string> Fields(const std::string& Line);
    void Stop();

private:
    // Reads the program's output into lines until it ends.
    void ReadOutput();
    // Up to Size bytes of the program's output; 0 or less once it has ended.
    long ReadSome(char* Buffer, int Size);

#ifdef _WIN32
    std::uintptr_t Connection = ~std::uintptr_t{0};
#else
    int Pid = -1;
    int Input = -1;
    int Output = -1;
#endif
    std::thread Reader;
    mutable std::mutex Lock;
    std::condition_variable Changed;
    std::vector<std::string> Received;
    bool bEnded = false;
};

// The folder of the test servers' scripts, as the servers (Linux programs) name it.
std::string TestServersDir();
// A path of the Linux side (what a server prints) as this program opens it: under Wine, on the drive that
// maps the Linux root.
std::string LocalPath(const std::string& HostPath);

// Debian's ejabberd on loopback with the given accounts (name, password, both UTF-8) on host "localhost".
class FChatServer
{
public:
    explicit FChatServer(const std::vector<std::pair<std::string, std::string>>& Accounts);
    bool IsRunning() const { return Port != 0; }
    int Port = 0;
    std::string CaFile;

private:
    FServerProcess Process;
};

// The scripted peer in one of its modes, with an optional script (one command a line).
class FScriptedPeer
{
public:
    FScriptedPeer(const std::string& Mode, const std::vector<std::string>& Script = {});
    ~FScriptedPeer();
    int Port = 0;
    std::string CaFile;
    FServerProcess& GetProcess() { return *Process; }

private:
    std::string ScriptFile;
    std::unique_ptr<FServerProcess> Process;
};
