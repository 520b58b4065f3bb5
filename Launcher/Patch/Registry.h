// The registry operations of the launcher.
#pragma once

#include <string>
#include <windows.h>

namespace Launcher
{
bool CreateRegKey(HKEY Root, const char* Path);
bool WriteRegDword(HKEY Root, const char* Path, const char* Name, DWORD Value);
DWORD ReadRegDword(HKEY Root, const char* Path, const char* Name, DWORD Default);
std::string ReadRegString(HKEY Root, const char* Path, const char* Name);
bool WriteRegString(HKEY Root, const char* Path, const char* Name, const std::string& Value);
bool DeleteRegKey(HKEY Root, const char* Path);
} // namespace Launcher
