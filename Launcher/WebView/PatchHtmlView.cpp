#include "PatchHtmlView.h"

#include <mshtmdid.h>

namespace Launcher
{
namespace
{
std::unique_ptr<CWnd> CreatePatchHtmlView()
{
    return std::make_unique<CPatchHtmlView>();
}

TComPtr<IConnectionPoint> DocumentEventPoint(const TComPtr<IDispatch>& Document)
{
    const auto Points = Document.As<IConnectionPointContainer>();
    TComPtr<IConnectionPoint> Point;
    if (!Points || FAILED(Points->FindConnectionPoint(DIID_HTMLDocumentEvents2, Point.Put())))
    {
        return {};
    }
    return Point;
}
} // namespace

const FRuntimeClass CPatchHtmlView::RuntimeClass{"CPatchHtmlView", &CHtmlViewEx::RuntimeClass, &CreatePatchHtmlView};

CPatchHtmlView::CPatchHtmlView()
    : Automation(TComPtr<CAutomationObject>::Adopt(new CAutomationObject))
{
}

CPatchHtmlView::~CPatchHtmlView()
{
    DisconnectDocumentEvents();
}

void CPatchHtmlView::OnInitialUpdate()
{
    CHtmlViewEx::OnInitialUpdate();
    // No script-error or other dialogs of the control's own.
    SetSilent(TRUE);
    SetScrollNo(TRUE);
    SetNo3DBorder(TRUE);
    SetOpenNewWin(TRUE);
}

BOOL CPatchHtmlView::PreTranslateMessage(MSG* Message)
{
    switch (Message->message)
    {
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return TRUE;
    case WM_KEYDOWN:
        if (Message->wParam == VK_APPS)
        {
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CHtmlViewEx::PreTranslateMessage(Message);
}

void CPatchHtmlView::OnBeforeNavigate2Text(const std::string&, DWORD, const std::string&, const std::string&,
                                           const std::string&, VARIANT_BOOL*)
{
    DisconnectDocumentEvents();
}

void CPatchHtmlView::OnNewWindow2(IDispatch**, VARIANT_BOOL*) {}

void CPatchHtmlView::OnDocumentComplete(const std::string&)
{
    ConnectDocumentEvents();
}

void CPatchHtmlView::ConnectDocumentEvents()
{
    if (m_dwEventCookie != 0)
    {
        DisconnectDocumentEvents();
    }
    m_pEventDocument = GetHtmlDocument();
    const TComPtr<IConnectionPoint> Point = DocumentEventPoint(m_pEventDocument);
    if (!Point || FAILED(Point->Advise(Automation.Get(), &m_dwEventCookie)))
    {
        m_dwEventCookie = 0;
    }
}

void CPatchHtmlView::DisconnectDocumentEvents()
{
    if (m_dwEventCookie == 0)
    {
        return;
    }
    if (const TComPtr<IConnectionPoint> Point = DocumentEventPoint(m_pEventDocument))
    {
        Point->Unadvise(m_dwEventCookie);
    }
    m_dwEventCookie = 0;
    m_pEventDocument.Reset();
}
} // namespace Launcher
