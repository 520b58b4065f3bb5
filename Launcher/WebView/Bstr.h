// An owned BSTR: freed when the owner goes.
#pragma once

#include "Com.h"

#include <string>
#include <string_view>
#include <utility>

namespace Launcher
{
class FBstr
{
public:
    FBstr() = default;
    explicit FBstr(std::wstring_view Text);
    // From text of the ANSI code page.
    static FBstr FromAnsi(std::string_view Text);
    FBstr(const FBstr&) = delete;
    FBstr& operator=(const FBstr&) = delete;
    FBstr(FBstr&& Other) noexcept
        : Value(std::exchange(Other.Value, nullptr))
    {
    }
    FBstr& operator=(FBstr&& Other) noexcept;
    ~FBstr() { Reset(); }

    BSTR Get() const { return Value; }
    // For an out argument: frees the current string first.
    BSTR* Put();
    BSTR Detach() { return std::exchange(Value, nullptr); }
    void Reset();
    // The text in the ANSI code page; empty for none.
    std::string ToAnsi() const;

private:
    BSTR Value = nullptr;
};
} // namespace Launcher
