// An owned VARIANT: cleared when the owner goes, with the makers of the kinds the web view passes.
#pragma once

#include "Com.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Launcher
{
class FVariant
{
public:
    FVariant() { ::VariantInit(&Value); }
    FVariant(const FVariant&) = delete;
    FVariant& operator=(const FVariant&) = delete;
    FVariant(FVariant&& Other) noexcept;
    FVariant& operator=(FVariant&& Other) noexcept;
    ~FVariant() { ::VariantClear(&Value); }

    static FVariant FromAnsi(std::string_view Text);
    static FVariant FromLong(LONG Number);
    static FVariant FromShort(SHORT Number);
    static FVariant FromBool(bool bValue);
    static FVariant FromUnsigned(ULONG Number);
    // A one-dimensional array of unsigned bytes.
    static FVariant FromBytes(std::span<const std::uint8_t> Bytes);

    VARIANT* Get() { return &Value; }
    const VARIANT* Get() const { return &Value; }
    // For an out argument: clears the current value first.
    VARIANT* Put();
    VARTYPE Type() const { return V_VT(&Value); }

    // The value as a 32-bit integer, when it converts to one.
    bool ToLong(LONG& Out) const;
    // A string value in the ANSI code page; empty for any other kind.
    std::string ToAnsi() const;

private:
    VARIANT Value;
};

// A variant behind any chain of by-reference variants, or null.
const VARIANT* ResolveVariant(const VARIANT* Value);
// The bytes of an array variant (one dimension, any element size), or none.
std::vector<std::uint8_t> VariantBytes(const VARIANT* Value);
} // namespace Launcher
