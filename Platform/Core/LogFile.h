// A log file beside the console: every line of the log, uncoloured, flushed as it is written. A program that
// another one starts without a console (the launcher starts the game so) keeps its log this way.
#pragma once

#include "Log.h"

#include <filesystem>
#include <fstream>

class FOutputDeviceFile final : public FOutputDevice
{
public:
    // Creates the file anew; a file that cannot be created leaves the device closed, and it drops every line.
    explicit FOutputDeviceFile(const std::filesystem::path& Path);
    void Serialize(const std::string& Text, FName Category) override;

    bool IsOpen() const { return File.is_open(); }
    void SetLogTimes(bool bEnabled) { Lines.SetLogTimes(bEnabled); }

private:
    std::ofstream File;
    // Formats the lines as the console does without colours.
    FOutputDeviceConsole Lines{nullptr, false};
};
