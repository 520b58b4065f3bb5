#include "TestSupport.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Localization.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Tickable.h"
#include "Platform/Desktop/Process.h"

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#ifdef _WIN32
// The system's header is not included beside the engine's: its TCHAR differs. -1 names this process.
extern "C" __declspec(dllimport) int __stdcall GetProcessHandleCount(void* Process, unsigned long* Count);
#endif

int32 CountOpenDescriptors()
{
#ifdef _WIN32
    // The process's handles (each socket is one); under Wine /proc/self/fd would also count Wine's own cache
    // of descriptors, which comes and goes.
    unsigned long Handles = 0;
    return GetProcessHandleCount(reinterpret_cast<void*>(-1), &Handles) != 0 ? static_cast<int32>(Handles) : -1;
#else
    std::error_code Error;
    int32 Count = 0;
    for (std::filesystem::directory_iterator It("/proc/self/fd", Error), End; !Error && It != End; It.increment(Error))
    {
        ++Count;
    }
    return Error ? -1 : Count;
#endif
}

FRecordingLog::FRecordingLog()
{
    FLog::Get().AddDevice(this);
}

FRecordingLog::~FRecordingLog()
{
    FLog::Get().RemoveDevice(this);
}

void FRecordingLog::Serialize(const std::string& Text, FName Category)
{
    Recorded.push_back({Category, Text});
}

bool FRecordingLog::Contains(std::string_view Fragment) const
{
    for (const FLoggedLine& Line : Recorded)
    {
        if (Line.Text.find(Fragment) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

bool FRecordingLog::Contains(FName Category, std::string_view Fragment) const
{
    for (const FLoggedLine& Line : Recorded)
    {
        if (Line.Category == Category && Line.Text.find(Fragment) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

FTemporaryConfig::FTemporaryConfig()
{
    static std::atomic<int> Counter{0};
    Root = std::filesystem::temp_directory_path() /
           ("vantor-test-" + std::to_string(FProcess::CurrentProcessId()) + "-" + std::to_string(Counter++));
    std::filesystem::create_directories(Root);
    FPaths::SetConfigDir(Root);
    FConfigCache::Get().Flush();
    FlushLocalization();
}

FTemporaryConfig::~FTemporaryConfig()
{
    std::error_code Error;
    std::filesystem::remove_all(Root, Error);
    FPaths::SetConfigDir({});
    FConfigCache::Get().Flush();
    FlushLocalization();
}

void FTemporaryConfig::Write(const std::filesystem::path& RelativePath, const std::string& Text) const
{
    const std::filesystem::path Path = Root / RelativePath;
    std::filesystem::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary) << Text;
}

void TickFrame()
{
    FTickableObject::TickAll(1.0f / 60.0f, false);
    FProcess::SleepSeconds(0.001);
}

double SecondsNow()
{
    using FClock = std::chrono::steady_clock;
    return std::chrono::duration<double>(FClock::now().time_since_epoch()).count();
}

#ifdef _WIN32
FScopedLocale::FScopedLocale(const std::string&) {}

FScopedLocale::~FScopedLocale() = default;
#else
namespace
{
// Makes Locale ("ll_TT.CHARSET") from the system's sources into a folder of its own, and points the C
// library's locale search there.
bool MakeLocale(const std::string& Locale)
{
    const std::size_t Dot = Locale.find('.');
    if (Dot == std::string::npos)
    {
        return false;
    }
    const std::filesystem::path Folder = std::filesystem::temp_directory_path() / "vantor-test-locales";
    std::error_code Ignored;
    std::filesystem::create_directories(Folder, Ignored);
    if (!std::filesystem::exists(Folder / Locale))
    {
        // Tests run side by side: each makes the locale under a name of its own and renames it into place
        // whole, so a locale found under its name is complete. A rename that finds one there already lost
        // the race to another test, whose locale is as good.
        const std::filesystem::path Making = Folder / (Locale + ".making." + std::to_string(getpid()));
        const std::string Command = "localedef -i '" + Locale.substr(0, Dot) + "' -f '" + Locale.substr(Dot + 1) +
                                    "' '" + Making.string() + "' >/dev/null 2>&1";
        const bool bMade = std::system(Command.c_str()) != -1;
        if (bMade)
        {
            std::filesystem::rename(Making, Folder / Locale, Ignored);
        }
        std::filesystem::remove_all(Making, Ignored);
        if (!bMade)
        {
            return false;
        }
    }
    // Only for this look-up: with the variable set, the system's own locales would no longer be found.
    setenv("LOCPATH", Folder.c_str(), 1);
    const bool bMade = std::setlocale(LC_CTYPE, Locale.c_str()) != nullptr;
    unsetenv("LOCPATH");
    return bMade;
}
} // namespace

FScopedLocale::FScopedLocale(const std::string& Locale)
    : Previous(std::setlocale(LC_CTYPE, nullptr))
{
    bActive = std::setlocale(LC_CTYPE, Locale.c_str()) != nullptr || MakeLocale(Locale);
}

FScopedLocale::~FScopedLocale()
{
    std::setlocale(LC_CTYPE, Previous.c_str());
}
#endif
