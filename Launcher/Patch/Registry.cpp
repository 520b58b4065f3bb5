#include "Registry.h"

namespace Launcher
{
namespace
{
class FKey
{
public:
    FKey(HKEY Root, const char* Path, REGSAM Access)
    {
        if (::RegOpenKeyExA(Root, Path, 0, Access, &Handle) != ERROR_SUCCESS)
        {
            Handle = nullptr;
        }
    }
    ~FKey()
    {
        if (Handle)
        {
            ::RegCloseKey(Handle);
        }
    }
    FKey(const FKey&) = delete;
    FKey& operator=(const FKey&) = delete;
    HKEY Get() const { return Handle; }

private:
    HKEY Handle = nullptr;
};
} // namespace

bool CreateRegKey(HKEY Root, const char* Path)
{
    HKEY Key = nullptr;
    DWORD Disposition = 0;
    if (::RegCreateKeyExA(Root, Path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_CREATE_SUB_KEY, nullptr, &Key,
                          &Disposition) != ERROR_SUCCESS)
    {
        return false;
    }
    ::RegCloseKey(Key);
    return true;
}

bool WriteRegDword(HKEY Root, const char* Path, const char* Name, DWORD Value)
{
    const FKey Key(Root, Path, KEY_ALL_ACCESS);
    return Key.Get() && ::RegSetValueExA(Key.Get(), Name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&Value),
                                         sizeof(Value)) == ERROR_SUCCESS;
}

DWORD ReadRegDword(HKEY Root, const char* Path, const char* Name, DWORD Default)
{
    const FKey Key(Root, Path, KEY_READ);
    DWORD Value = 0;
    DWORD Size = sizeof(Value);
    DWORD Type = 0;
    if (!Key.Get() ||
        ::RegQueryValueExA(Key.Get(), Name, nullptr, &Type, reinterpret_cast<BYTE*>(&Value), &Size) != ERROR_SUCCESS ||
        Type != REG_DWORD)
    {
        return Default;
    }
    return Value;
}

std::string ReadRegString(HKEY Root, const char* Path, const char* Name)
{
    const FKey Key(Root, Path, KEY_READ);
    DWORD Size = 0;
    DWORD Type = 0;
    if (!Key.Get() || ::RegQueryValueExA(Key.Get(), Name, nullptr, &Type, nullptr, &Size) != ERROR_SUCCESS ||
        (Type != REG_SZ && Type != REG_EXPAND_SZ))
    {
        return {};
    }
    std::string Value(Size + 1, '\0');
    if (::RegQueryValueExA(Key.Get(), Name, nullptr, &Type, reinterpret_cast<BYTE*>(Value.data()), &Size) !=
        ERROR_SUCCESS)
    {
        return {};
    }
    Value.resize(std::min<std::size_t>(Size, Value.size()));
    while (!Value.empty() && Value.back() == '\0')
    {
        Value.pop_back();
    }
    return Value;
}

bool WriteRegString(HKEY Root, const char* Path, const char* Name, const std::string& Value)
{
    const FKey Key(Root, Path, KEY_ALL_ACCESS);
    return Key.Get() && ::RegSetValueExA(Key.Get(), Name, 0, REG_SZ, reinterpret_cast<const BYTE*>(Value.c_str()),
                                         static_cast<DWORD>(Value.size() + 1)) == ERROR_SUCCESS;
}

bool DeleteRegKey(HKEY Root, const char* Path)
{
    return ::RegDeleteKeyA(Root, Path) == ERROR_SUCCESS;
}
} // namespace Launcher
