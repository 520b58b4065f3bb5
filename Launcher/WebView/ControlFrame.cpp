#include "ControlFrame.h"

namespace Launcher
{
HRESULT CControlFrame::QueryInterface(REFIID Iid, void** Object)
{
    if (!Object)
    {
        return E_POINTER;
    }
    if (IsEqualIID(Iid, IID_IUnknown) || IsEqualIID(Iid, IID_IOleWindow) || IsEqualIID(Iid, IID_IOleInPlaceUIWindow) ||
        IsEqualIID(Iid, IID_IOleInPlaceFrame))
    {
        *Object = static_cast<IOleInPlaceFrame*>(this);
        AddRef();
        return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
}

ULONG CControlFrame::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&References));
}

ULONG CControlFrame::Release()
{
    const LONG Left = ::InterlockedDecrement(&References);
    if (Left == 0)
    {
        delete this;
    }
    return static_cast<ULONG>(Left);
}

HRESULT CControlFrame::GetWindow(HWND* Out)
{
    if (!Out)
    {
        return E_POINTER;
    }
    *Out = Window;
    return S_OK;
}

HRESULT CControlFrame::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

HRESULT CControlFrame::GetBorder(RECT*)
{
    return INPLACE_E_NOTOOLSPACE;
}

HRESULT CControlFrame::RequestBorderSpace(LPCBORDERWIDTHS)
{
    return INPLACE_E_NOTOOLSPACE;
}

HRESULT CControlFrame::SetBorderSpace(LPCBORDERWIDTHS)
{
    return INPLACE_E_NOTOOLSPACE;
}

HRESULT CControlFrame::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR)
{
    return S_OK;
}

HRESULT CControlFrame::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS)
{
    return E_NOTIMPL;
}

HRESULT CControlFrame::SetMenu(HMENU, HOLEMENU, HWND)
{
    return S_OK;
}

HRESULT CControlFrame::RemoveMenus(HMENU)
{
    return S_OK;
}

HRESULT CControlFrame::SetStatusText(LPCOLESTR)
{
    return S_OK;
}

HRESULT CControlFrame::EnableModeless(BOOL)
{
    return S_OK;
}

HRESULT CControlFrame::TranslateAccelerator(MSG*, WORD)
{
    return S_FALSE;
}
} // namespace Launcher
