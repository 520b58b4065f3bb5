// Region and resource helpers of the framework: a window shape cut from an image's alpha channel, a
// resource written out as a file, and the folder of a module.
#pragma once

#include <string>
#include <windows.h>

namespace Launcher
{
// A region covering every pixel whose alpha is above Threshold, as runs of rows; none on failure.
HRGN RegionFromImageFile(const std::string& Path, BYTE Threshold);
HRGN RegionFromBitmapResource(UINT BitmapId, BYTE Threshold);

// Writes the raw data of a resource of the program to a file.
bool WriteResourceToFile(UINT Id, const char* Type, const std::string& Path);

// The folder of a module's path, with its final backslash ("C:\Game\").
std::string ModuleFolder(HMODULE Module = nullptr);
} // namespace Launcher
