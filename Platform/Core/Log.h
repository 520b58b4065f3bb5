// The engine log: whole lines under a category name, handed to every output device at once.
#pragma once

#include "LogFormat.h"
#include "Name.h"

#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

class FOutputDevice
{
public:
    virtual ~FOutputDevice() = default;
    // Text is one line without its line break.
    virtual void Serialize(const std::string& Text, FName Category) = 0;
};

class FLog
{
public:
    static FLog& Get();

    void AddDevice(FOutputDevice* Device);
    void RemoveDevice(FOutputDevice* Device);

    void Suppress(FName Category) { Suppressed.insert(Category); }
    void Unsuppress(FName Category) { Suppressed.erase(Category); }
    bool IsSuppressed(FName Category) const { return Suppressed.contains(Category); }

    void Write(FName Category, const std::string& Text);

private:
    std::vector<FOutputDevice*> Devices;
    std::unordered_set<FName> Suppressed;
};

// Writes one printf-style line under a category: VLog(NAME_VNTcp, "[%s] Packet ID:%s", Name, Packet).
template <typename... ArgTypes>
void VLog(FName Category, const char* Format, const ArgTypes&... Args)
{
    FLog& Log = FLog::Get();
    if (!Log.IsSuppressed(Category))
    {
        Log.Write(Category, FormatLogLine(Format, Args...));
    }
}

// Console colours of categories: four digits (red, green, blue, intensity) for the foreground, optionally
// four more for the background; empty text is the default colour.
class FConsoleColors
{
public:
    static void Set(FName Category, const char* ColorText);
    static const char* Find(FName Category);
};

// Standard output, one write per line; colours only when asked (the program asks on a terminal or console).
class FOutputDeviceConsole final : public FOutputDevice
{
public:
    explicit FOutputDeviceConsole(std::FILE* Stream, bool bUseColors);
    void Serialize(const std::string& Text, FName Category) override;

    // The line as written to a terminal, colour sequences included; used by the device and its tests.
    std::string FormatLine(const std::string& Text, FName Category) const;
    // The line without colour, as written to a console whose colour is set apart from the text.
    std::string PlainLine(const std::string& Text, FName Category) const;

    void SetLogTimes(bool bEnabled) { bLogTimes = bEnabled; }

private:
    std::FILE* Stream;
    bool bUseColors;
    bool bLogTimes = false;
};

// Turns a colour text into the terminal's escape sequence; empty text resets.
std::string ConsoleColorEscape(const char* ColorText);
// Turns a colour text into a console text attribute: foreground red 4, green 2, blue 1, intensity 8, the
// background's the same times 16; empty text is the default light grey on black.
uint16 ConsoleTextAttribute(const char* ColorText);

// Seconds since the program started, for log times.
double appSecondsSinceStart();
