#include "Variant.h"

#include "AnsiText.h"
#include "Bstr.h"

#include <cstring>
#include <utility>

namespace Launcher
{
namespace
{
// By-reference variants that point at one another: a cycle stops here, not in a stack overflow.
constexpr int MaxReferenceDepth = 8;
} // namespace

FVariant::FVariant(FVariant&& Other) noexcept
    : Value(Other.Value)
{
    ::VariantInit(&Other.Value);
}

FVariant& FVariant::operator=(FVariant&& Other) noexcept
{
    if (this != &Other)
    {
        ::VariantClear(&Value);
        Value = Other.Value;
        ::VariantInit(&Other.Value);
    }
    return *this;
}

FVariant FVariant::FromAnsi(std::string_view Text)
{
    FVariant Result;
    V_VT(&Result.Value) = VT_BSTR;
    V_BSTR(&Result.Value) = FBstr::FromAnsi(Text).Detach();
    return Result;
}

FVariant FVariant::FromLong(LONG Number)
{
    FVariant Result;
    V_VT(&Result.Value) = VT_I4;
    V_I4(&Result.Value) = Number;
    return Result;
}

FVariant FVariant::FromShort(SHORT Number)
{
    FVariant Result;
    V_VT(&Result.Value) = VT_I2;
    V_I2(&Result.Value) = Number;
    return Result;
}

FVariant FVariant::FromBool(bool bValue)
{
    FVariant Result;
    V_VT(&Result.Value) = VT_BOOL;
    V_BOOL(&Result.Value) = bValue ? VARIANT_TRUE : VARIANT_FALSE;
    return Result;
}

FVariant FVariant::FromUnsigned(ULONG Number)
{
    FVariant Result;
    V_VT(&Result.Value) = VT_UINT;
    V_UINT(&Result.Value) = Number;
    return Result;
}

FVariant FVariant::FromBytes(std::span<const std::uint8_t> Bytes)
{
    FVariant Result;
    SAFEARRAY* Array = ::SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(Bytes.size()));
    if (!Array)
    {
        return Result;
    }
    void* Data = nullptr;
    if (!Bytes.empty() && SUCCEEDED(::SafeArrayAccessData(Array, &Data)))
    {
        std::memcpy(Data, Bytes.data(), Bytes.size());
        ::SafeArrayUnaccessData(Array);
    }
    V_VT(&Result.Value) = VT_ARRAY | VT_UI1;
    V_ARRAY(&Result.Value) = Array;
    return Result;
}

VARIANT* FVariant::Put()
{
    ::VariantClear(&Value);
    return &Value;
}

bool FVariant::ToLong(LONG& Out) const
{
    VARIANT Converted;
    ::VariantInit(&Converted);
    if (FAILED(::VariantChangeType(&Converted, const_cast<VARIANT*>(&Value), 0, VT_I4)))
    {
        return false;
    }
    Out = V_I4(&Converted);
    return true;
}

std::string FVariant::ToAnsi() const
{
    const VARIANT* Resolved = ResolveVariant(&Value);
    if (!Resolved || V_VT(Resolved) != VT_BSTR)
    {
        return {};
    }
    return Launcher::ToAnsi(V_BSTR(Resolved));
}

const VARIANT* ResolveVariant(const VARIANT* Value)
{
    for (int Depth = 0; Value && V_VT(Value) == (VT_BYREF | VT_VARIANT); ++Depth)
    {
        if (Depth == MaxReferenceDepth)
        {
            return nullptr;
        }
        Value = V_VARIANTREF(Value);
    }
    return Value;
}

std::vector<std::uint8_t> VariantBytes(const VARIANT* Value)
{
    Value = ResolveVariant(Value);
    if (!Value || (V_VT(Value) & VT_ARRAY) == 0)
    {
        return {};
    }
    SAFEARRAY* Array = (V_VT(Value) & VT_BYREF) ? (V_ARRAYREF(Value) ? *V_ARRAYREF(Value) : nullptr) : V_ARRAY(Value);
    LONG Lower = 0;
    LONG Upper = -1;
    if (!Array || ::SafeArrayGetDim(Array) != 1 || FAILED(::SafeArrayGetLBound(Array, 1, &Lower)) ||
        FAILED(::SafeArrayGetUBound(Array, 1, &Upper)) || Upper < Lower)
    {
        return {};
    }
    const std::size_t Size = static_cast<std::size_t>(Upper - Lower + 1) * ::SafeArrayGetElemsize(Array);
    std::vector<std::uint8_t> Bytes(Size);
    void* Data = nullptr;
    if (FAILED(::SafeArrayAccessData(Array, &Data)))
    {
        return {};
    }
    std::memcpy(Bytes.data(), Data, Size);
    ::SafeArrayUnaccessData(Array);
    return Bytes;
}
} // namespace Launcher
