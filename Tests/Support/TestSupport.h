// Shared test fixtures: a log device that records lines, and a configuration folder of the test's own.
#pragma once

#include "Platform/Core/Log.h"

#include <filesystem>
#include <string>
#include <vector>

struct FLoggedLine
{
    FName Category;
    std::string Text;
};

// Records every log line written while it exists.
class FRecordingLog final : public FOutputDevice
{
public:
    FRecordingLog();
    ~FRecordingLog() override;
    FRecordingLog(const FRecordingLog&) = delete;
    FRecordingLog& operator=(const FRecordingLog&) = delete;

    void Serialize(const std::string& Text, FName Category) override;
    bool Contains(std::string_view Fragment) const;
    bool Contains(FName Category, std::string_view Fragment) const;
    const std::vector<FLoggedLine>& Lines() const { return Recorded; }
    void Clear() { Recorded.clear(); }

private:
    std::vector<FLoggedLine> Recorded;
};

// A fresh configuration folder under the system's temporary folder; files are written into it on request.
// The previous folder is restored and the caches flushed when it goes away.
class FTemporaryConfig
{
public:
    FTemporaryConfig();
    ~FTemporaryConfig();
    FTemporaryConfig(const FTemporaryConfig&) = delete;
    FTemporaryConfig& operator=(const FTemporaryConfig&) = delete;

    void Write(const std::filesystem::path& RelativePath, const std::string& Text) const;
    const std::filesystem::path& Dir() const { return Root; }

private:
    std::filesystem::path Root;
};

// Ticks every tickable object, a frame at a time with a short sleep, until Done is true or MaxFrames have
// run; returns Done's last answer. For links talking over loopback.
template <typename Predicate>
bool TickUntil(Predicate&& Done, int32 MaxFrames = 500);
void TickFrame();

// Ticks frames as TickUntil does until Done is true or Seconds of wall time have passed; returns Done's last
// answer. The deadline only bounds a failing test; a passing one returns as soon as Done holds.
template <typename Predicate>
bool WaitUntil(Predicate&& Done, double Seconds = 10.0);
double SecondsNow();

// Open descriptors (on Windows, handles) of this process; -1 where the system does not show them.
int32 CountOpenDescriptors();

template <typename Predicate>
bool WaitUntil(Predicate&& Done, double Seconds)
{
    const double Deadline = SecondsNow() + Seconds;
    while (!Done())
    {
        if (SecondsNow() > Deadline)
        {
            return Done();
        }
        TickFrame();
    }
    return true;
}

template <typename Predicate>
bool TickUntil(Predicate&& Done, int32 MaxFrames)
{
    for (int32 Frame = 0; Frame < MaxFrames; ++Frame)
    {
        if (Done())
        {
            return true;
        }
        TickFrame();
    }
    return Done();
}

// The system code page of a locale, for as long as the object exists. On Linux it switches the process's
// character set (LC_CTYPE) to Locale ("C", "C.UTF-8", "ko_KR.EUC-KR"), making a locale that the system lacks
// with localedef in a temporary folder; the previous one comes back when it goes. On Windows the code page is
// the process's own, fixed at its start (949 under LC_ALL=ko_KR.UTF-8 in Wine), and IsActive() is false.
class FScopedLocale
{
public:
    explicit FScopedLocale(const std::string& Locale);
    ~FScopedLocale();
    FScopedLocale(const FScopedLocale&) = delete;
    FScopedLocale& operator=(const FScopedLocale&) = delete;

    bool IsActive() const { return bActive; }

private:
    std::string Previous;
    bool bActive = false;
};
