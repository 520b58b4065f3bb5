#include "ScratchFolder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

FScratchFolder::FScratchFolder(std::string_view Tag)
{
    static std::atomic<int> Counter = 0;
    const auto Stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    Root = std::filesystem::temp_directory_path() /
           (std::string(Tag) + "-" + std::to_string(Stamp) + "-" + std::to_string(Counter++));
    std::filesystem::create_directories(Root);
}

FScratchFolder::~FScratchFolder()
{
    std::error_code Ignored;
    std::filesystem::remove_all(Root, Ignored);
}

std::filesystem::path FScratchFolder::Write(const std::string& RelativeName, std::string_view Content) const
{
    std::filesystem::path File = Root / RelativeName;
    std::filesystem::create_directories(File.parent_path());
    std::ofstream(File, std::ios::binary).write(Content.data(), static_cast<std::streamsize>(Content.size()));
    return File;
}

std::string FScratchFolder::Read(const std::string& RelativeName) const
{
    std::ifstream Stream(Root / RelativeName, std::ios::binary);
    std::ostringstream Content;
    Content << Stream.rdbuf();
    return Content.str();
}
