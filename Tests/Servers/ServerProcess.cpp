/*
 * Runs helper servers as child processes and collects their standard output line by line. The
 * Windows and POSIX halves each supply the start, Stop and ReadSome; the rest is shared. A reader
 * thread runs ReadOutput, which fills Received and sets bEnded under Lock and signals Changed,
 * while WaitForLine and the other readers take the same lock. FChatServer and FScriptedPeer start
 * Python scripts this way and take the port and certificate file from the READY line.
 */
#include "ServerProcess.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#ifdef _WIN32
#include <windows.h>
#include <winsock2.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifdef _WIN32
namespace
{
std::wstring Widen(const std::string& Text)
{
    // MultiByteToWideChar fails on a length of 0, so empty text is settled here.
    if (Text.empty())
    {
        return {};
    }
    // The first call only measures, the second fills. The length is passed explicitly, so no
    // closing NUL is counted.
    const int Length = MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
    std::wstring Wide(static_cast<std::size_t>(Length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), Wide.data(), Length);
    return Wide;
}

// One word of a command line as the child's argument parser reads it back.
std::wstring Quoted(const std::string& Word)
{
    std::wstring Result = L"\"";
    for (const wchar_t Character : Widen(Word))
    {
        if (Character == L'"' || Character == L'\\')
        {
            Result += L'\\';
        }
        Result += Character;
    }
    return Result + L"\"";
}

// A program named without a folder is looked up on the Linux side's search path: Wine starts a Linux program
// only from a path it can open.
std::string HostProgram(const std::string& Program)
{
    if (Program.find('/') != std::string::npos)
    {
        return Program;
    }
    // The first folder that has the program wins. LocalPath makes the candidate a path this
    // Windows program can test; when none exists the bare name goes on unchanged.
    for (const char* Folder : {"/usr/local/bin/", "/usr/bin/", "/bin/"})
    {
        const std::string Candidate = LocalPath(Folder + Program);
        if (GetFileAttributesW(Widen(Candidate).c_str()) != INVALID_FILE_ATTRIBUTES)
        {
            return Candidate;
        }
    }
    return Program;
}
} // namespace

// Wine hands a Linux child the Linux side of a Windows handle, which its pipes lack and its sockets have: the
// child's input and output are one end of a loopback connection, and this program holds the other.
FServerProcess::FServerProcess(const std::string& Program, const std::vector<std::string>& Arguments)
{
    WSADATA Data;
    WSAStartup(MAKEWORD(2, 2), &Data);
    // Flags of 0 leave out overlapped mode, which socket() would turn on; a child using the socket
    // as its standard input and output needs plain blocking reads and writes.
    const SOCKET Listener = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, 0);
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    // The port stays 0, so the system picks a free one, and getsockname reads it back into Address
    // for the connect.
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int Length = sizeof(Address);
    SOCKET ChildEnd = INVALID_SOCKET;
    SOCKET OwnEnd = INVALID_SOCKET;
    if (Listener != INVALID_SOCKET && bind(Listener, reinterpret_cast<sockaddr*>(&Address), Length) == 0 &&
        getsockname(Listener, reinterpret_cast<sockaddr*>(&Address), &Length) == 0 && listen(Listener, 1) == 0)
    {
        ChildEnd = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, 0);
        // One thread can do both ends: the listening socket's queue completes the connection, so
        // connect returns before accept is called.
        if (ChildEnd != INVALID_SOCKET && connect(ChildEnd, reinterpret_cast<sockaddr*>(&Address), Length) == 0)
        {
            OwnEnd = accept(Listener, nullptr, nullptr);
        }
    }
    if (Listener != INVALID_SOCKET)
    {
        closesocket(Listener);
    }
    if (OwnEnd == INVALID_SOCKET)
    {
        if (ChildEnd != INVALID_SOCKET)
        {
            closesocket(ChildEnd);
        }
        // Marks the process as over, so WaitForLine returns empty at once and does not sit out its
        // timeout.
        bEnded = true;
        return;
    }
    // CreateProcessW passes on only inheritable handles, and the child needs this one.
    SetHandleInformation(reinterpret_cast<HANDLE>(ChildEnd), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    std::wstring CommandLine = Quoted(HostProgram(Program));
    for (const std::string& Argument : Arguments)
    {
        CommandLine += L" " + Quoted(Argument);
    }
    STARTUPINFOW Startup{};
    Startup.cb = sizeof(Startup);
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdInput = reinterpret_cast<HANDLE>(ChildEnd);
    Startup.hStdOutput = reinterpret_cast<HANDLE>(ChildEnd);
    // Errors go to this program's own error output and so never mix with the lines being
    // collected.
    Startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION Started{};
    const BOOL bStarted =
        CreateProcessW(nullptr, CommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &Startup, &Started);
    // This program's copy must go: while it is open, the connection would outlive the child and
    // the reader would never see the end.
    closesocket(ChildEnd);
    if (!bStarted)
    {
        closesocket(OwnEnd);
        bEnded = true;
        return;
    }
    // A Linux child has no process or thread handle: Wine leaves in Started's handles whatever its own stack
    // held, and closing them would close some other handle of this program, such as the registry root where
    // the system's random source is looked up (TLS then finds no entropy). So they are left alone.
    Connection = OwnEnd;
    // Started last, because the thread reads Connection at once.
    Reader = std::thread([this] { ReadOutput(); });
}

FServerProcess::~FServerProcess()
{
    Stop();
}

void FServerProcess::Stop()
{
    // The child ends when its input ends, and its output then reaches its end.
    if (Connection != INVALID_SOCKET)
    {
        // Closes the sending direction only, so output the child still writes on its way out is
        // collected before the join.
        shutdown(Connection, SD_SEND);
    }
    if (Reader.joinable())
    {
        Reader.join();
    }
    if (Connection != INVALID_SOCKET)
    {
        // Closed only after the join, as the reader uses the socket until then. Resetting it lets
        // Stop run again from the destructor.
        closesocket(Connection);
        Connection = INVALID_SOCKET;
    }
}

long FServerProcess::ReadSome(char* Buffer, int Size)
{
    return recv(Connection, Buffer, Size, 0);
}

#else
FServerProcess::FServerProcess(const std::string& Program, const std::vector<std::string>& Arguments)
{
    // InPipe feeds the child's input and OutPipe carries its output; in each, [0] is the reading
    // end and [1] the writing end.
    int InPipe[2];
    int OutPipe[2];
    if (pipe(InPipe) != 0 || pipe(OutPipe) != 0)
    {
        bEnded = true;
        return;
    }
    Pid = fork();
    if (Pid == 0)
    {
        // Puts the child in a process group of its own, so that Stop can signal it together with
        // the processes it started in that group.
        setpgid(0, 0);
        dup2(InPipe[0], 0);
        dup2(OutPipe[1], 1);
        // If the child kept the writing end of its own input, it would never see that input end.
        close(InPipe[1]);
        close(OutPipe[0]);
        // The pointers lead into Program and Arguments, which live until execvp replaces the
        // process. The list must end in a null pointer.
        std::vector<char*> Argv;
        Argv.push_back(const_cast<char*>(Program.c_str()));
        for (const std::string& Argument : Arguments)
        {
            Argv.push_back(const_cast<char*>(Argument.c_str()));
        }
        Argv.push_back(nullptr);
        execvp(Program.c_str(), Argv.data());
        // Reached only when execvp fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // The parent drops the child's ends. With the writing end of OutPipe still open here, read
    // would never report the end and the join in Stop would hang.
    close(InPipe[0]);
    close(OutPipe[1]);
    Input = InPipe[1];
    Output = OutPipe[0];
    Reader = std::thread([this] { ReadOutput(); });
}

FServerProcess::~FServerProcess()
{
    Stop();
}

void FServerProcess::Stop()
{
    // Pid is set to -1 below, so a second call, such as the destructor's after an explicit Stop,
    // signals nothing.
    if (Pid > 0)
    {
        close(Input);
        // A negative number addresses the whole process group.
        kill(-Pid, SIGTERM);
        // A server that runs another of its own (the chat server's ejabberd, in a session of its own) ends it on
        // SIGTERM; killed before it has, it would leave that one running. Give it ten seconds, loaded machines
        // included.
        int Status = 0;
        // 500 tries of 20 ms make the ten seconds. waitpid gives 0 while the child runs and its
        // pid once it has ended, which leaves the loop early.
        for (int Attempt = 0; Attempt < 500 && waitpid(Pid, &Status, WNOHANG) == 0; ++Attempt)
        {
            usleep(20000);
        }
        // If the loop has already collected the child, this gives -1 and not 0, so SIGKILL goes
        // only to one still running. The blocking waitpid then collects it and leaves no zombie.
        if (waitpid(Pid, &Status, WNOHANG) == 0)
        {
            kill(-Pid, SIGKILL);
            waitpid(Pid, &Status, 0);
        }
        Pid = -1;
    }
    if (Reader.joinable())
    {
        // The reader must finish before Output is closed, since it reads from it.
        Reader.join();
    }
    if (Output >= 0)
    {
        close(Output);
        Output = -1;
    }
}

long FServerProcess::ReadSome(char* Buffer, int Size)
{
    return static_cast<long>(read(Output, Buffer, static_cast<std::size_t>(Size)));
}

#endif

// Body of the reader thread. ReadSome gives 0 at the end of the output and a negative number on
// failure; both end the loop.
void FServerProcess::ReadOutput()
{
    // Holds an unfinished line between reads: "READY po" followed by "rt=5222" and a newline is
    // recorded as one line.
    std::string Pending;
    char Buffer[4096];
    for (;;)
    {
        const long Count = ReadSome(Buffer, sizeof(Buffer));
        if (Count <= 0)
        {
            break;
        }
        Pending.append(Buffer, static_cast<std::size_t>(Count));
        std::size_t End = 0;
        while ((End = Pending.find('\n')) != std::string::npos)
        {
            const std::lock_guard Guard(Lock);
            Received.push_back(Pending.substr(0, End));
            Pending.erase(0, End + 1);
            Changed.notify_all();
        }
    }
    const std::lock_guard Guard(Lock);
    bEnded = true;
    Changed.notify_all();
}

// Looks through all lines since the start, so one that came before the call is found too, and a
// repeated call finds the same line again. Empty means the time ran out or the output ended
// without a match.
std::string FServerProcess::WaitForLine(const std::string& Fragment, std::chrono::milliseconds Timeout)
{
    std::unique_lock Guard(Lock);
    std::string Found;
    Changed.wait_for(Guard, Timeout,
                     [&]
                     {
                         for (const std::string& Line : Received)
                         {
                             if (Line.find(Fragment) != std::string::npos)
                             {
                                 Found = Line;
                                 return true;
                             }
                         }
                         // Tested after the search, so a line that arrived just before the end is
                         // still found.
                         return bEnded;
                     });
    return Found;
}

bool FServerProcess::HasLine(const std::string& Fragment) const
{
    const std::lock_guard Guard(Lock);
    for (const std::string& Line : Received)
    {
        if (Line.find(Fragment) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// Returns a copy, because the reader may add lines as soon as the lock is released.
std::vector<std::string> FServerProcess::Lines() const
{
    const std::lock_guard Guard(Lock);
    return Received;
}

// "READY port=5222 ca=/tmp/ca.pem" gives port and ca; words without '=' are passed over. The split
// is at the first '=', so a value may contain more of them, but no spaces.
std::map<std::string, std::string> FServerProcess::Fields(const std::string& Line)
{
    std::map<std::string, std::string> Result;
    std::istringstream Words(Line);
    std::string Word;
    while (Words >> Word)
    {
        const std::size_t Equals = Word.find('=');
        if (Equals != std::string::npos)
        {
            Result[Word.substr(0, Equals)] = Word.substr(Equals + 1);
        }
    }
    return Result;
}

std::string TestServersDir()
{
    return VANTOR_TEST_SERVERS_DIR;
}

std::string LocalPath(const std::string& HostPath)
{
#ifdef _WIN32
    // Wine shows the Linux root as drive Z:, so "/tmp/a" becomes "Z:/tmp/a". Paths of other forms,
    // and all paths outside Windows, stay as they are.
    if (!HostPath.empty() && HostPath.front() == '/')
    {
        return "Z:" + HostPath;
    }
#endif
    return HostPath;
}

namespace
{
std::vector<std::string> ChatServerArguments(const std::vector<std::pair<std::string, std::string>>& Accounts)
{
    std::vector<std::string> Arguments{TestServersDir() + "/chat_server.py"};
    for (const auto& [Name, Password] : Accounts)
    {
        // In hexadecimal: a password of any characters reaches the server as its UTF-8 bytes.
        Arguments.push_back("--account-hex");
        std::string Account = Name;
        Account += ':';
        Account += Password;
        std::string Hex;
        // Unsigned, so that bytes from 0x80 up shift to an index of 8 to 15 and not to a negative
        // one. Name "a" with password "b" becomes 613a62.
        for (const unsigned char Byte : Account)
        {
            static constexpr char Digits[] = "0123456789abcdef";
            Hex += Digits[Byte >> 4];
            Hex += Digits[Byte & 0xF];
        }
        Arguments.push_back(std::move(Hex));
    }
    return Arguments;
}
} // namespace

FChatServer::FChatServer(const std::vector<std::pair<std::string, std::string>>& Accounts)
    : Process("python3", ChatServerArguments(Accounts))
{
    // Holds the constructor until the server is ready. Without a READY line, Port and CaFile are
    // not set here.
    const std::string Ready = Process.WaitForLine("READY", std::chrono::seconds(60));
    if (!Ready.empty())
    {
        const auto Fields = FServerProcess::Fields(Ready);
        // at() throws when the READY line lacks the field.
        Port = std::atoi(Fields.at("port").c_str());
        CaFile = LocalPath(Fields.at("ca"));
    }
}

FScriptedPeer::FScriptedPeer(const std::string& Mode, const std::vector<std::string>& Script)
{
    std::vector<std::string> Arguments{TestServersDir() + "/xmpp_peer.py", "--mode", Mode};
    if (!Script.empty())
    {
#ifdef _WIN32
        // Counts the peers of this process; with the process id it keeps the file names of several
        // peers apart.
        static int Made = 0;
        ScriptFile = "/tmp/xmpp-peer-script-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++Made);
#else
        char Name[] = "/tmp/xmpp-peer-script-XXXXXX";
        // mkstemp replaces the X's in Name and creates the file. Only the name is wanted, so the
        // descriptor is closed and the stream below opens the file again.
        const int File = mkstemp(Name);
        close(File);
        ScriptFile = Name;
#endif
        // ScriptFile keeps the Linux path, which the child is given; this program opens it through
        // LocalPath. The stream closes with this block, so the script is fully written before the
        // process starts.
        std::ofstream Out(LocalPath(ScriptFile));
        for (const std::string& Line : Script)
        {
            Out << Line << '\n';
        }
        Arguments.push_back("--script");
        Arguments.push_back(ScriptFile);
    }
    Process = std::make_unique<FServerProcess>("python3", Arguments);
    const std::string Ready = Process->WaitForLine("READY");
    if (!Ready.empty())
    {
        const auto Fields = FServerProcess::Fields(Ready);
        Port = std::atoi(Fields.at("port").c_str());
        CaFile = LocalPath(Fields.at("ca"));
    }
}

FScriptedPeer::~FScriptedPeer()
{
    // Stops the peer before its script file is deleted.
    Process.reset();
    if (!ScriptFile.empty())
    {
        std::remove(LocalPath(ScriptFile).c_str());
    }
}
