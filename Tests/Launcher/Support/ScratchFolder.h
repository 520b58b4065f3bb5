// A fresh folder under the system's temporary folder, removed with everything in it when it goes away.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class FScratchFolder
{
public:
    // Tag names the folder, which may hold a blank to test paths with blanks in them.
    explicit FScratchFolder(std::string_view Tag = "launcher");
    ~FScratchFolder();
    FScratchFolder(const FScratchFolder&) = delete;
    FScratchFolder& operator=(const FScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return Root; }
    std::filesystem::path Write(const std::string& RelativeName, std::string_view Content) const;
    std::string Read(const std::string& RelativeName) const;

private:
    std::filesystem::path Root;
};
