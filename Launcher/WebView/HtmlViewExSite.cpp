#include "HtmlViewExSite.h"

#include "AnsiText.h"
#include "HtmlViewEx.h"

#include <cstring>
#include <fmt/printf.h>

namespace Launcher
{
namespace
{
// The registry key the control reads its options from, under the current user.
constexpr const char* OptionKeyFormat = "Software\\%s\\%s\\WebBrowser";
// The launcher sets no company key of its own: the one of its installation's registry value.
constexpr const char* RegistryKeyName = "Orvane";
constexpr const char* ApplicationName = "VantorLauncher";
} // namespace

CHtmlViewExSite::CHtmlViewExSite(CControlContainer* OwnerContainer)
    : COleControlSite(OwnerContainer)
    , m_xDocHostUIHandler(*this)
    , m_xDocHostShowUI(*this)
{
}

CHtmlViewEx* CHtmlViewExSite::GetView() const
{
    return dynamic_cast<CHtmlViewEx*>(GetContainer());
}

void* CHtmlViewExSite::LookupInterface(REFIID Iid)
{
    if (IsEqualIID(Iid, IID_IDocHostUIHandler))
    {
        return static_cast<IDocHostUIHandler*>(&m_xDocHostUIHandler);
    }
    if (IsEqualIID(Iid, IID_IDocHostShowUI))
    {
        return static_cast<IDocHostShowUI*>(&m_xDocHostShowUI);
    }
    return COleControlSite::LookupInterface(Iid);
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::QueryInterface(REFIID Iid, void** Object)
{
    return Site.QueryInterface(Iid, Object);
}

ULONG CHtmlViewExSite::XDocHostUIHandler::AddRef()
{
    return Site.AddRef();
}

ULONG CHtmlViewExSite::XDocHostUIHandler::Release()
{
    return Site.Release();
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::ShowContextMenu(DWORD MenuId, POINT* Point, IUnknown* CommandTarget,
                                                            IDispatch* Object)
{
    if (Site.m_bHandleContextMenu == 0)
    {
        return E_NOTIMPL;
    }
    const POINT At = Point ? *Point : POINT{};
    if (CHtmlViewEx* View = Site.GetView())
    {
        if (Site.m_bContextMenuToView != 0)
        {
            View->OnShowContextMenu(MenuId, At.x, At.y, CommandTarget, Object);
        }
        else
        {
            View->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(At.x, At.y));
        }
    }
    return S_OK;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::GetHostInfo(DOCHOSTUIINFO* Info)
{
    if (!Info)
    {
        return E_POINTER;
    }
    Info->dwFlags = Site.m_dwHostFlags;
    Info->dwDoubleClick = Site.m_dwDoubleClick;
    return S_OK;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*,
                                                   IOleInPlaceFrame*, IOleInPlaceUIWindow*)
{
    return S_OK;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::HideUI()
{
    return S_OK;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::UpdateUI()
{
    return S_OK;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::EnableModeless(BOOL)
{
    return E_NOTIMPL;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::OnDocWindowActivate(BOOL)
{
    return E_NOTIMPL;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::OnFrameWindowActivate(BOOL)
{
    return E_NOTIMPL;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL)
{
    return E_NOTIMPL;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::TranslateAccelerator(LPMSG, const GUID*, DWORD)
{
    return S_FALSE;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::GetOptionKeyPath(LPOLESTR* Key, DWORD)
{
    if (!Key)
    {
        return E_POINTER;
    }
    const std::wstring Path = ToWide(fmt::sprintf(OptionKeyFormat, RegistryKeyName, ApplicationName));
    const std::size_t Bytes = (Path.size() + 1) * sizeof(wchar_t);
    *Key = static_cast<LPOLESTR>(::CoTaskMemAlloc(Bytes));
    if (!*Key)
    {
        return E_OUTOFMEMORY;
    }
    std::memcpy(*Key, Path.c_str(), Bytes);
    return S_OK;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::GetDropTarget(IDropTarget*, IDropTarget** Result)
{
    if (Result)
    {
        *Result = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::GetExternal(IDispatch** Dispatch)
{
    if (!Dispatch)
    {
        return E_POINTER;
    }
    CHtmlViewEx* View = Site.GetView();
    CDocument* Document = View ? View->GetDocument() : nullptr;
    *Dispatch = Document ? Document->GetIDispatch(TRUE) : nullptr;
    return *Dispatch ? S_OK : E_PENDING;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::TranslateUrl(DWORD, LPWSTR, LPWSTR* UrlOut)
{
    if (UrlOut)
    {
        *UrlOut = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT CHtmlViewExSite::XDocHostUIHandler::FilterDataObject(IDataObject*, IDataObject** Result)
{
    if (Result)
    {
        *Result = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT CHtmlViewExSite::XDocHostShowUI::QueryInterface(REFIID Iid, void** Object)
{
    return Site.QueryInterface(Iid, Object);
}

ULONG CHtmlViewExSite::XDocHostShowUI::AddRef()
{
    return Site.AddRef();
}

ULONG CHtmlViewExSite::XDocHostShowUI::Release()
{
    return Site.Release();
}

HRESULT CHtmlViewExSite::XDocHostShowUI::ShowMessage(HWND Owner, LPOLESTR Text, LPOLESTR Caption, DWORD Type,
                                                     LPOLESTR HelpFile, DWORD HelpContext, LRESULT* Result)
{
    const std::string AnsiText = ToAnsi(Text);
    const std::string AnsiCaption = ToAnsi(Caption);
    const std::string AnsiHelpFile = ToAnsi(HelpFile);
    if (Site.m_bHandleMessage == 0)
    {
        return S_FALSE;
    }
    if (CHtmlViewEx* View = Site.GetView())
    {
        View->OnShowMessage(Owner, AnsiText, AnsiCaption, Type, AnsiHelpFile, HelpContext, Result);
    }
    else if (Result)
    {
        // No view, no box: the control reads the answer of a box that could not be shown.
        *Result = 0;
    }
    return S_OK;
}

HRESULT CHtmlViewExSite::XDocHostShowUI::ShowHelp(HWND Owner, LPOLESTR HelpFile, UINT Command, DWORD Data, POINT Point,
                                                  IDispatch* Object)
{
    const std::string AnsiHelpFile = ToAnsi(HelpFile);
    if (Site.m_bHandleHelp == 0)
    {
        return S_FALSE;
    }
    if (CHtmlViewEx* View = Site.GetView())
    {
        View->OnShowHelp(Owner, AnsiHelpFile, Command, Data, Point.x, Point.y, Object);
    }
    return S_OK;
}
} // namespace Launcher
