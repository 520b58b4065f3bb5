#include "Log.h"

#include "Platform/Desktop/Process.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <unordered_map>

FLog& FLog::Get()
{
    static FLog Log;
    return Log;
}

void FLog::AddDevice(FOutputDevice* Device)
{
    if (std::find(Devices.begin(), Devices.end(), Device) == Devices.end())
    {
        Devices.push_back(Device);
    }
}

void FLog::RemoveDevice(FOutputDevice* Device)
{
    std::erase(Devices, Device);
}

void FLog::Write(FName Category, const std::string& Text)
{
    for (FOutputDevice* Device : Devices)
    {
        Device->Serialize(Text, Category);
    }
}

namespace
{
std::unordered_map<FName, const char*>& ColorTable()
{
    static std::unordered_map<FName, const char*> Table;
    return Table;
}

const auto GStartTime = std::chrono::steady_clock::now();
} // namespace

double appSecondsSinceStart()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - GStartTime).count();
}

void FConsoleColors::Set(FName Category, const char* ColorText)
{
    ColorTable()[Category] = ColorText;
}

const char* FConsoleColors::Find(FName Category)
{
    const auto Found = ColorTable().find(Category);
    return Found == ColorTable().end() ? nullptr : Found->second;
}

std::string ConsoleColorEscape(const char* ColorText)
{
    const std::string_view Text(ColorText ? ColorText : "");
    if (Text.size() < 4)
    {
        return "\x1b[0m";
    }
    const auto Digit = [&Text](std::size_t Index) { return Text[Index] == '1' ? 1 : 0; };
    // Terminal colour numbers: red 1, green 2, blue 4.
    const int Foreground = Digit(0) + Digit(1) * 2 + Digit(2) * 4;
    std::string Escape = fmt::format("\x1b[0;{}", (Digit(3) ? 90 : 30) + Foreground);
    if (Text.size() >= 8)
    {
        const int Background = Digit(4) + Digit(5) * 2 + Digit(6) * 4;
        Escape += fmt::format(";{}", (Digit(7) ? 100 : 40) + Background);
    }
    return Escape + "m";
}

uint16 ConsoleTextAttribute(const char* ColorText)
{
    constexpr uint16 DefaultAttribute = 0x07;
    const std::string_view Text(ColorText ? ColorText : "");
    if (Text.size() < 4)
    {
        return DefaultAttribute;
    }
    const auto Bits = [&Text](std::size_t First)
    {
        const auto Digit = [&Text](std::size_t Index) { return Text[Index] == '1' ? 1 : 0; };
        return static_cast<uint16>(Digit(First) * 4 + Digit(First + 1) * 2 + Digit(First + 2) + Digit(First + 3) * 8);
    };
    return static_cast<uint16>(Bits(0) | (Text.size() >= 8 ? Bits(4) << 4 : 0));
}

FOutputDeviceConsole::FOutputDeviceConsole(std::FILE* InStream, bool bInUseColors)
    : Stream(InStream)
    , bUseColors(bInUseColors)
{
}

std::string FOutputDeviceConsole::PlainLine(const std::string& Text, FName Category) const
{
    constexpr const char* LineEnd = "\n";
    if (Category.IsNone())
    {
        return bLogTimes ? fmt::sprintf("[%07.2f] %s%s", appSecondsSinceStart(), Text, LineEnd)
                         : fmt::sprintf("%s%s", Text, LineEnd);
    }
    return bLogTimes ? fmt::sprintf("[%07.2f] %s: %s%s", appSecondsSinceStart(), Category.ToUtf8(), Text, LineEnd)
                     : fmt::sprintf("%s: %s%s", Category.ToUtf8(), Text, LineEnd);
}

std::string FOutputDeviceConsole::FormatLine(const std::string& Text, FName Category) const
{
    const std::string Line = PlainLine(Text, Category);
    const char* Color = bUseColors ? FConsoleColors::Find(Category) : nullptr;
    return Color ? ConsoleColorEscape(Color) + Line + ConsoleColorEscape("") : Line;
}

void FOutputDeviceConsole::Serialize(const std::string& Text, FName Category)
{
    // A console that takes its colour as an attribute gets it set around the plain line; a terminal gets the
    // escape sequences inside the one write.
    const char* Color = bUseColors ? FConsoleColors::Find(Category) : nullptr;
    const bool bAttributeSet = Color && FProcess::SetConsoleTextAttribute(Stream, ConsoleTextAttribute(Color));
    const std::string Line = bAttributeSet ? PlainLine(Text, Category) : FormatLine(Text, Category);
    std::fwrite(Line.data(), 1, Line.size(), Stream);
    std::fflush(Stream);
    if (bAttributeSet)
    {
        FProcess::SetConsoleTextAttribute(Stream, ConsoleTextAttribute(""));
    }
}
