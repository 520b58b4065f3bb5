#include "LogFile.h"

FOutputDeviceFile::FOutputDeviceFile(const std::filesystem::path& Path)
    : File(Path, std::ios::binary | std::ios::trunc)
{
}

void FOutputDeviceFile::Serialize(const std::string& Text, FName Category)
{
    if (!File.is_open())
    {
        return;
    }
    const std::string Line = Lines.FormatLine(Text, Category);
    File.write(Line.data(), static_cast<std::streamsize>(Line.size()));
    File.flush();
}
