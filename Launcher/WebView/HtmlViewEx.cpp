#include "HtmlViewEx.h"

#include <exdispid.h>
#include <mshtmdid.h>
#include <olectl.h>

namespace Launcher
{
namespace
{
constexpr const char* UserAgent = "CHtmlViewEx 1.0";
// What the view lets the control download: pictures, and no scripts' or controls' own choice.
constexpr LONG DownloadControl = DLCTL_DLIMAGES;
// Ambient properties of the browser control that the system headers leave out.
constexpr DISPID AmbientSilent = -5502;
constexpr DISPID AmbientOfflineIfNotConnected = -5501;

// Commands of the view's menus; the launcher's resources have no menu that sends them.
constexpr UINT CommandFilePrint = 0xE107;
constexpr UINT CommandViewSource = 2139;
constexpr UINT CommandBrowserOptions = 2135;
constexpr UINT CommandEditCut = 0xE123;
constexpr UINT CommandEditCopy = 0xE122;
constexpr UINT CommandEditPaste = 0xE125;
constexpr UINT CommandEditSelectAll = 0xE12A;
constexpr UINT CommandEditFind = 67;

struct FCommandEntry
{
    UINT Command;
    void (CHtmlViewEx::*Handler)();
};

constexpr FCommandEntry CommandMap[] = {
    {CommandFilePrint, &CHtmlViewEx::OnFilePrint},
    {CommandViewSource, &CHtmlViewEx::OnViewSource},
    {CommandBrowserOptions, &CHtmlViewEx::OnBrowserOptions},
    {CommandEditCut, &CHtmlViewEx::OnEditCut},
    {CommandEditCopy, &CHtmlViewEx::OnEditCopy},
    {CommandEditPaste, &CHtmlViewEx::OnEditPaste},
    {CommandEditSelectAll, &CHtmlViewEx::OnEditSelectAll},
    {CommandEditFind, &CHtmlViewEx::OnEditFind},
};

using V = CHtmlViewEx;
constexpr TEventEntry<CHtmlViewEx> EventMap[] = {
    OnEvent<&V::OnStatusTextChange>(BrowserPaneId, DISPID_STATUSTEXTCHANGE),
    OnEvent<&V::OnDownloadComplete>(BrowserPaneId, DISPID_DOWNLOADCOMPLETE),
    OnEvent<&V::OnCommandStateChange>(BrowserPaneId, DISPID_COMMANDSTATECHANGE),
    OnEvent<&V::OnDownloadBegin>(BrowserPaneId, DISPID_DOWNLOADBEGIN),
    OnEvent<&V::OnProgressChange>(BrowserPaneId, DISPID_PROGRESSCHANGE),
    OnEvent<&V::OnPropertyChange>(BrowserPaneId, DISPID_PROPERTYCHANGE),
    OnEvent<&V::OnTitleChange>(BrowserPaneId, DISPID_TITLECHANGE),
    OnEvent<&V::BeforeNavigate2>(BrowserPaneId, DISPID_BEFORENAVIGATE2),
    OnEvent<&V::OnNewWindow2>(BrowserPaneId, DISPID_NEWWINDOW2),
    OnEvent<&V::NavigateComplete2>(BrowserPaneId, DISPID_NAVIGATECOMPLETE2),
    OnEvent<&V::OnQuit>(BrowserPaneId, DISPID_ONQUIT),
    OnEvent<&V::OnVisible>(BrowserPaneId, DISPID_ONVISIBLE),
    OnEvent<&V::OnToolBar>(BrowserPaneId, DISPID_ONTOOLBAR),
    OnEvent<&V::OnMenuBar>(BrowserPaneId, DISPID_ONMENUBAR),
    OnEvent<&V::OnStatusBar>(BrowserPaneId, DISPID_ONSTATUSBAR),
    OnEvent<&V::OnFullScreen>(BrowserPaneId, DISPID_ONFULLSCREEN),
    OnEvent<&V::DocumentComplete>(BrowserPaneId, DISPID_DOCUMENTCOMPLETE),
    OnEvent<&V::OnTheaterMode>(BrowserPaneId, DISPID_ONTHEATERMODE),
    OnEvent<&V::OnAddressBar>(BrowserPaneId, DISPID_ONADDRESSBAR),
    OnEvent<&V::OnWindowSetResizable>(BrowserPaneId, DISPID_WINDOWSETRESIZABLE),
    OnEvent<&V::OnWindowClosing>(BrowserPaneId, DISPID_WINDOWCLOSING),
    OnEvent<&V::OnWindowSetLeft>(BrowserPaneId, DISPID_WINDOWSETLEFT),
    OnEvent<&V::OnWindowSetTop>(BrowserPaneId, DISPID_WINDOWSETTOP),
    OnEvent<&V::OnWindowSetWidth>(BrowserPaneId, DISPID_WINDOWSETWIDTH),
    OnEvent<&V::OnWindowSetHeight>(BrowserPaneId, DISPID_WINDOWSETHEIGHT),
    OnEvent<&V::OnClientToHostWindow>(BrowserPaneId, DISPID_CLIENTTOHOSTWINDOW),
    OnEvent<&V::OnSetSecureLockIcon>(BrowserPaneId, DISPID_SETSECURELOCKICON),
    OnEvent<&V::OnFileDownload>(BrowserPaneId, DISPID_FILEDOWNLOAD),
    OnEvent<&V::FileDownload>(BrowserPaneId, DISPID_FILEDOWNLOAD),
};

std::unique_ptr<CWnd> CreateHtmlViewEx()
{
    return std::make_unique<CHtmlViewEx>();
}
} // namespace

const FRuntimeClass CHtmlViewEx::RuntimeClass{"CHtmlViewEx", &CFormView::RuntimeClass, &CreateHtmlViewEx};

CHtmlViewEx::CHtmlViewEx()
    : m_strUserAgent(UserAgent)
{
}

CHtmlViewEx::~CHtmlViewEx()
{
    m_pWebBrowser.Reset();
    m_wndControl.DestroyControl();
}

BOOL CHtmlViewEx::Create(const char* ClassName, const char* WindowName, DWORD Style, const RECT& Rect, CWnd* Parent,
                         UINT Id, FCreateContext* Context)
{
    if (!CFormView::Create(ClassName, WindowName, Style, Rect, Parent, Id, Context))
    {
        return FALSE;
    }
    // From here on every control of the module gets its site from this view's manager.
    m_pSiteManager = std::make_shared<CHtmlViewExOccManager>();
    EnableControlContainer(m_pSiteManager);
    RECT Client{};
    ::GetClientRect(m_hWnd, &Client);
    if (m_wndControl.CreateControl(BrowserControlClass, WindowName, WS_VISIBLE | WS_CHILD, Client, this, BrowserPaneId))
    {
        if (IUnknown* Control = m_wndControl.GetControlUnknown())
        {
            Control->QueryInterface(IID_IWebBrowser2, m_pWebBrowser.PutVoid());
        }
        if (m_pWebBrowser)
        {
            return TRUE;
        }
        m_wndControl.DestroyControl();
    }
    DestroyWindow();
    return FALSE;
}

LRESULT CHtmlViewEx::WindowProc(UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message)
    {
    case WM_SIZE:
    {
        const LRESULT Result = CFormView::WindowProc(Message, WParam, LParam);
        OnSize();
        return Result;
    }
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_COMMAND:
        for (const FCommandEntry& Entry : CommandMap)
        {
            if (Entry.Command == LOWORD(WParam))
            {
                (this->*Entry.Handler)();
                return 0;
            }
        }
        break;
    default:
        break;
    }
    return CFormView::WindowProc(Message, WParam, LParam);
}

void CHtmlViewEx::OnSize()
{
    HWND Control = m_wndControl.GetSafeHwnd();
    if (!Control || !::IsWindow(Control))
    {
        return;
    }
    // The control's client edge lies outside the view.
    RECT Rect{};
    ::GetClientRect(m_hWnd, &Rect);
    ::AdjustWindowRectEx(&Rect, static_cast<DWORD>(::GetWindowLongPtrA(Control, GWL_STYLE)), FALSE, WS_EX_CLIENTEDGE);
    ::SetWindowPos(Control, nullptr, Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void CHtmlViewEx::OnDestroy()
{
    m_pWebBrowser.Reset();
    // The container's own part: its control goes with its window.
    m_wndControl.DestroyControl();
}

bool CHtmlViewEx::OnControlEvent(UINT ControlId, DISPID Event, const DISPPARAMS& Params)
{
    return DispatchEvent<CHtmlViewEx>(EventMap, *this, ControlId, Event, Params);
}

BOOL CHtmlViewEx::OnAmbientProperty(COleControlSite* Site, DISPID Property, VARIANT* Value)
{
    if (!Value)
    {
        return FALSE;
    }
    switch (Property)
    {
    case DISPID_AMBIENT_USERAGENT:
        V_VT(Value) = VT_BSTR;
        V_BSTR(Value) = FBstr::FromAnsi(m_strUserAgent).Detach();
        return TRUE;
    case DISPID_AMBIENT_DLCONTROL:
        V_VT(Value) = VT_I4;
        V_I4(Value) = DownloadControl;
        return TRUE;
    case AmbientSilent:
        V_VT(Value) = VT_BOOL;
        V_BOOL(Value) = static_cast<VARIANT_BOOL>(m_bSilent & 0xFFFF);
        return TRUE;
    case AmbientOfflineIfNotConnected:
        V_VT(Value) = VT_BOOL;
        V_BOOL(Value) = static_cast<VARIANT_BOOL>(m_bOffline & 0xFFFF);
        return TRUE;
    case DISPID_AMBIENT_USERMODE:
        V_VT(Value) = VT_BOOL;
        V_BOOL(Value) = 1;
        return TRUE;
    default:
        return CFormView::OnAmbientProperty(Site, Property, Value);
    }
}

CHtmlViewExSite* CHtmlViewEx::GetSite() const
{
    return m_pSiteManager ? m_pSiteManager->m_pLastSite.Get() : nullptr;
}
} // namespace Launcher
