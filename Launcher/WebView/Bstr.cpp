#include "Bstr.h"

#include "AnsiText.h"

namespace Launcher
{
FBstr::FBstr(std::wstring_view Text)
    : Value(::SysAllocStringLen(Text.data(), static_cast<UINT>(Text.size())))
{
}

FBstr FBstr::FromAnsi(std::string_view Text)
{
    return FBstr(ToWide(Text));
}

FBstr& FBstr::operator=(FBstr&& Other) noexcept
{
    if (this != &Other)
    {
        Reset();
        Value = std::exchange(Other.Value, nullptr);
    }
    return *this;
}

BSTR* FBstr::Put()
{
    Reset();
    return &Value;
}

void FBstr::Reset()
{
    if (BSTR Old = std::exchange(Value, nullptr))
    {
        ::SysFreeString(Old);
    }
}

std::string FBstr::ToAnsi() const
{
    return Value ? Launcher::ToAnsi(std::wstring_view(Value, ::SysStringLen(Value))) : std::string();
}
} // namespace Launcher
