// The web view's operations on its control: commands, text size, navigation, resource pages,
// properties, and the settings of the control's site.
#include "HtmlViewEx.h"

#include <algorithm>
#include <cstring>
#include <fmt/printf.h>

namespace Launcher
{
namespace
{
constexpr LONG SmallestFontSize = 0;
constexpr LONG LargestFontSize = 4;
constexpr DWORD ModuleNameLength = MAX_PATH;
constexpr DISPID DispatchGetProperty = 303;

FVariant OptionalText(const char* Text)
{
    return Text ? FVariant::FromAnsi(Text) : FVariant();
}

// Posted bytes; a length of 0 takes the data as a zero-terminated text.
FVariant PostedBytes(const void* Data, DWORD Length)
{
    if (!Data)
    {
        return {};
    }
    const auto* Bytes = static_cast<const std::uint8_t*>(Data);
    const std::size_t Size = Length != 0 ? Length : std::strlen(static_cast<const char*>(Data));
    return FVariant::FromBytes({Bytes, Size});
}
} // namespace

OLECMDF CHtmlViewEx::QueryStatusWB(OLECMDID Command) const
{
    OLECMDF Status{};
    if (!m_pWebBrowser || FAILED(m_pWebBrowser->QueryStatusWB(Command, &Status)))
    {
        return OLECMDF{};
    }
    return Status;
}

HRESULT CHtmlViewEx::ExecWB(OLECMDID Command, OLECMDEXECOPT Option, VARIANT* Input, VARIANT* Output)
{
    return m_pWebBrowser ? m_pWebBrowser->ExecWB(Command, Option, Input, Output) : E_NOINTERFACE;
}

void CHtmlViewEx::SetSilent(BOOL bSilent)
{
    if (m_pWebBrowser)
    {
        m_pWebBrowser->put_Silent(bSilent ? VARIANT_TRUE : VARIANT_FALSE);
    }
    m_bSilent = bSilent;
}

void CHtmlViewEx::SetTheaterMode(BOOL bTheaterMode)
{
    if (m_pWebBrowser)
    {
        m_pWebBrowser->put_TheaterMode(bTheaterMode ? VARIANT_TRUE : VARIANT_FALSE);
    }
}

void CHtmlViewEx::SetFontSize(LONG Size)
{
    Size = std::clamp(Size, SmallestFontSize, LargestFontSize);
    if (!m_wndControl.GetSafeHwnd())
    {
        return;
    }
    FVariant Input = FVariant::FromLong(Size);
    ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, Input.Get(), nullptr);
    m_nFontSize = Size;
}

LONG CHtmlViewEx::GetFontSize()
{
    if (!m_wndControl.GetSafeHwnd())
    {
        return -1;
    }
    FVariant Output;
    LONG Size = -1;
    if (FAILED(ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, Output.Put())) || !Output.ToLong(Size))
    {
        return -1;
    }
    return Size;
}

HRESULT CHtmlViewEx::Navigate(const char* Url, DWORD Flags, const char* TargetFrame, const char* Headers,
                              const void* PostedData, DWORD PostedLength)
{
    if (!m_pWebBrowser)
    {
        return E_NOINTERFACE;
    }
    const FBstr Address = FBstr::FromAnsi(Url ? Url : "");
    FVariant FlagsValue = FVariant::FromLong(static_cast<LONG>(Flags));
    FVariant Target = OptionalText(TargetFrame);
    FVariant Posted = PostedBytes(PostedData, PostedLength);
    FVariant HeadersValue = OptionalText(Headers);
    return m_pWebBrowser->Navigate(Address.Get(), FlagsValue.Get(), Target.Get(), Posted.Get(), HeadersValue.Get());
}

HRESULT CHtmlViewEx::Navigate2(const char* Url, DWORD Flags, const char* TargetFrame, const char* Headers,
                               const void* PostedData, DWORD PostedLength)
{
    if (!m_pWebBrowser)
    {
        return E_NOINTERFACE;
    }
    FVariant Address = FVariant::FromAnsi(Url ? Url : "");
    FVariant FlagsValue = FVariant::FromLong(static_cast<LONG>(Flags));
    FVariant Target = OptionalText(TargetFrame);
    FVariant Posted = PostedBytes(PostedData, PostedLength);
    FVariant HeadersValue = OptionalText(Headers);
    return m_pWebBrowser->Navigate2(Address.Get(), FlagsValue.Get(), Target.Get(), Posted.Get(), HeadersValue.Get());
}

HRESULT CHtmlViewEx::Navigate2(const char* Url, DWORD Flags, const CByteArray& PostedData, const char* TargetFrame,
                               const char* Headers)
{
    if (!m_pWebBrowser)
    {
        return E_NOINTERFACE;
    }
    FVariant Address = FVariant::FromAnsi(Url ? Url : "");
    FVariant FlagsValue = FVariant::FromLong(static_cast<LONG>(Flags));
    FVariant Target = OptionalText(TargetFrame);
    FVariant Posted = FVariant::FromBytes(PostedData);
    FVariant HeadersValue = OptionalText(Headers);
    return m_pWebBrowser->Navigate2(Address.Get(), FlagsValue.Get(), Target.Get(), Posted.Get(), HeadersValue.Get());
}

HRESULT CHtmlViewEx::Navigate2(const ITEMIDLIST* Item, DWORD Flags, const char* TargetFrame)
{
    if (!m_pWebBrowser || !Item)
    {
        return m_pWebBrowser ? E_POINTER : E_NOINTERFACE;
    }
    // An item-id list is a chain of sized items ending in an empty one.
    const auto* Bytes = reinterpret_cast<const std::uint8_t*>(Item);
    std::size_t Size = 0;
    for (USHORT Step = Item->mkid.cb; Step != 0; std::memcpy(&Step, Bytes + Size, sizeof(Step)))
    {
        Size += Step;
    }
    Size += sizeof(USHORT);
    FVariant Address = FVariant::FromBytes({Bytes, Size});
    FVariant FlagsValue = FVariant::FromLong(static_cast<LONG>(Flags));
    FVariant Target = OptionalText(TargetFrame);
    FVariant None;
    FVariant NoHeaders;
    return m_pWebBrowser->Navigate2(Address.Get(), FlagsValue.Get(), Target.Get(), None.Get(), NoHeaders.Get());
}

void CHtmlViewEx::NavigateInTheaterMode(const char* Url)
{
    if (m_pWebBrowser)
    {
        m_pWebBrowser->put_TheaterMode(VARIANT_TRUE);
    }
    Navigate2(Url, 0, nullptr, nullptr, nullptr, 0);
}

BOOL CHtmlViewEx::LoadFromResource(const char* ResourceName)
{
    char Module[ModuleNameLength] = {};
    if (::GetModuleFileNameA(::GetModuleHandleA(nullptr), Module, ModuleNameLength) == 0)
    {
        return FALSE;
    }
    Navigate(fmt::sprintf("res://%s/%s", Module, ResourceName ? ResourceName : "").c_str());
    return TRUE;
}

BOOL CHtmlViewEx::LoadFromResource(UINT ResourceId)
{
    char Module[ModuleNameLength] = {};
    if (::GetModuleFileNameA(::GetModuleHandleA(nullptr), Module, ModuleNameLength) == 0)
    {
        return FALSE;
    }
    Navigate(fmt::sprintf("res://%s/%d", Module, ResourceId).c_str());
    return TRUE;
}

void CHtmlViewEx::PutProperty(const char* Name, const VARIANT& Value)
{
    if (m_pWebBrowser)
    {
        m_pWebBrowser->PutProperty(FBstr::FromAnsi(Name ? Name : "").Get(), Value);
    }
}

BOOL CHtmlViewEx::GetProperty(const char* Name, std::string& Text)
{
    FVariant Value;
    if (!m_pWebBrowser || FAILED(m_pWebBrowser->GetProperty(FBstr::FromAnsi(Name ? Name : "").Get(), Value.Put())))
    {
        return FALSE;
    }
    Text = Value.ToAnsi();
    return TRUE;
}

FVariant CHtmlViewEx::GetPropertyValue(const char* Name)
{
    FVariant Argument = FVariant::FromAnsi(Name ? Name : "");
    FVariant Result;
    m_wndControl.InvokeHelper(DispatchGetProperty, DISPATCH_METHOD, {Argument.Get(), 1}, Result.Put());
    return Result;
}

DWORD CHtmlViewEx::GetHostFlags() const
{
    const CHtmlViewExSite* Site = GetSite();
    return Site ? Site->m_dwHostFlags : 0;
}

void CHtmlViewEx::SetHostFlags(DWORD Flags)
{
    if (CHtmlViewExSite* Site = GetSite())
    {
        Site->m_dwHostFlags = Flags;
    }
}

DWORD CHtmlViewEx::GetDoubleClick() const
{
    const CHtmlViewExSite* Site = GetSite();
    return Site ? Site->m_dwDoubleClick : 0;
}

void CHtmlViewEx::SetDoubleClick(DWORD Action)
{
    if (CHtmlViewExSite* Site = GetSite())
    {
        Site->m_dwDoubleClick = Action;
    }
}

void CHtmlViewEx::SetHandleHelp(DWORD bHandle)
{
    if (CHtmlViewExSite* Site = GetSite())
    {
        Site->m_bHandleHelp = bHandle;
    }
}

void CHtmlViewEx::SetHandleMessage(DWORD bHandle)
{
    if (CHtmlViewExSite* Site = GetSite())
    {
        Site->m_bHandleMessage = bHandle;
    }
}

void CHtmlViewEx::SetHandleContextMenu(DWORD bHandle)
{
    if (CHtmlViewExSite* Site = GetSite())
    {
        Site->m_bHandleContextMenu = bHandle;
    }
}

void CHtmlViewEx::SetContextMenuToView(DWORD bToView)
{
    if (CHtmlViewExSite* Site = GetSite())
    {
        Site->m_bContextMenuToView = bToView;
    }
}

DWORD CHtmlViewEx::ChangeHostFlag(DWORD Bit, BOOL bSet)
{
    const DWORD Flags = bSet ? (GetHostFlags() | Bit) : (GetHostFlags() & ~Bit);
    SetHostFlags(Flags);
    return GetHostFlags();
}
} // namespace Launcher
