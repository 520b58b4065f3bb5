#include "OleControlSite.h"

#include "ControlEventSink.h"
#include "ControlFrame.h"

#include "Launcher/Window/Wnd.h"

namespace Launcher
{
COleControlSite::COleControlSite(CControlContainer* OwnerContainer)
    : Container(OwnerContainer)
{
}

COleControlSite::~COleControlSite()
{
    DestroyControl();
}

HWND COleControlSite::ContainerWindow() const
{
    CWnd* Window = Container ? Container->GetContainerWnd() : nullptr;
    return Window ? Window->GetSafeHwnd() : nullptr;
}

HRESULT COleControlSite::CreateControl(REFCLSID Class, const RECT& Rect, UINT Id, DWORD Style)
{
    DestroyControl();
    TComPtr<IOleObject> Object;
    HRESULT Result = ::CoCreateInstance(Class, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, Object.PutVoid());
    if (FAILED(Result))
    {
        return Result;
    }
    Control = Object;
    ControlId = Id;
    Position = Rect;
    Frame = TComPtr<CControlFrame>::Adopt(new CControlFrame(ContainerWindow()));
    Control->SetClientSite(this);
    // A control without persisted state starts from its defaults.
    if (auto Persist = Control.As<IPersistStreamInit>())
    {
        Persist->InitNew();
    }
    Result = Control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, ContainerWindow(), &Position);
    if (auto InPlace = Control.As<IOleInPlaceObject>(); SUCCEEDED(Result) && InPlace)
    {
        InPlace->GetWindow(&ControlWindow);
    }
    if (FAILED(Result) || !ControlWindow)
    {
        DestroyControl();
        return FAILED(Result) ? Result : E_FAIL;
    }
    ::SetWindowLongPtrA(ControlWindow, GWLP_ID, static_cast<LONG_PTR>(Id));
    ::ShowWindow(ControlWindow, (Style & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    ConnectEvents();
    return S_OK;
}

void COleControlSite::ConnectEvents()
{
    auto ClassInfo = Control.As<IProvideClassInfo2>();
    auto Points = Control.As<IConnectionPointContainer>();
    TComPtr<IConnectionPoint> Point;
    if (!ClassInfo || !Points || FAILED(ClassInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &EventInterface)) ||
        FAILED(Points->FindConnectionPoint(EventInterface, Point.Put())))
    {
        return;
    }
    EventSink = TComPtr<CControlEventSink>::Adopt(new CControlEventSink(this, EventInterface));
    if (FAILED(Point->Advise(static_cast<IDispatch*>(EventSink.Get()), &EventCookie)))
    {
        EventCookie = 0;
    }
}

void COleControlSite::DisconnectEvents()
{
    if (EventSink)
    {
        EventSink->Detach();
    }
    if (auto Points = Control.As<IConnectionPointContainer>(); Points && EventCookie != 0)
    {
        TComPtr<IConnectionPoint> Point;
        if (SUCCEEDED(Points->FindConnectionPoint(EventInterface, Point.Put())))
        {
            Point->Unadvise(EventCookie);
        }
    }
    EventCookie = 0;
    EventSink.Reset();
}

void COleControlSite::DestroyControl()
{
    if (!Control)
    {
        return;
    }
    DisconnectEvents();
    if (auto InPlace = Control.As<IOleInPlaceObject>())
    {
        InPlace->InPlaceDeactivate();
    }
    Control->Close(OLECLOSE_NOSAVE);
    Control->SetClientSite(nullptr);
    Control.Reset();
    Frame.Reset();
    ControlWindow = nullptr;
}

void COleControlSite::DetachContainer()
{
    DestroyControl();
    Container = nullptr;
}

void COleControlSite::OnControlEvent(DISPID Event, const DISPPARAMS& Params)
{
    if (Container)
    {
        Container->OnControlEvent(ControlId, Event, Params);
    }
}

void* COleControlSite::LookupInterface(REFIID Iid)
{
    if (IsEqualIID(Iid, IID_IUnknown) || IsEqualIID(Iid, IID_IOleClientSite))
    {
        return static_cast<IOleClientSite*>(this);
    }
    if (IsEqualIID(Iid, IID_IOleWindow) || IsEqualIID(Iid, IID_IOleInPlaceSite))
    {
        return static_cast<IOleInPlaceSite*>(this);
    }
    if (IsEqualIID(Iid, IID_IDispatch))
    {
        return static_cast<IDispatch*>(this);
    }
    return nullptr;
}

HRESULT COleControlSite::QueryInterface(REFIID Iid, void** Object)
{
    if (!Object)
    {
        return E_POINTER;
    }
    *Object = LookupInterface(Iid);
    if (!*Object)
    {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG COleControlSite::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&References));
}

ULONG COleControlSite::Release()
{
    const LONG Left = ::InterlockedDecrement(&References);
    if (Left == 0)
    {
        delete this;
    }
    return static_cast<ULONG>(Left);
}

HRESULT COleControlSite::SaveObject()
{
    return E_NOTIMPL;
}

HRESULT COleControlSite::GetMoniker(DWORD, DWORD, IMoniker** Moniker)
{
    if (Moniker)
    {
        *Moniker = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT COleControlSite::GetContainer(IOleContainer** OleContainer)
{
    if (OleContainer)
    {
        *OleContainer = nullptr;
    }
    return E_NOINTERFACE;
}

HRESULT COleControlSite::ShowObject()
{
    return S_OK;
}

HRESULT COleControlSite::OnShowWindow(BOOL)
{
    return S_OK;
}

HRESULT COleControlSite::RequestNewObjectLayout()
{
    return E_NOTIMPL;
}

HRESULT COleControlSite::GetWindow(HWND* Window)
{
    if (!Window)
    {
        return E_POINTER;
    }
    *Window = ContainerWindow();
    return *Window ? S_OK : E_FAIL;
}

HRESULT COleControlSite::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

HRESULT COleControlSite::CanInPlaceActivate()
{
    return S_OK;
}

HRESULT COleControlSite::OnInPlaceActivate()
{
    return S_OK;
}

HRESULT COleControlSite::OnUIActivate()
{
    return S_OK;
}

HRESULT COleControlSite::GetWindowContext(IOleInPlaceFrame** OutFrame, IOleInPlaceUIWindow** Document,
                                          RECT* PositionRect, RECT* ClipRect, OLEINPLACEFRAMEINFO* FrameInfo)
{
    if (!OutFrame || !Document || !PositionRect || !ClipRect || !FrameInfo)
    {
        return E_POINTER;
    }
    *OutFrame = Frame.Get();
    if (*OutFrame)
    {
        (*OutFrame)->AddRef();
    }
    *Document = nullptr;
    *PositionRect = Position;
    *ClipRect = Position;
    FrameInfo->fMDIApp = FALSE;
    FrameInfo->hwndFrame = ContainerWindow();
    FrameInfo->haccel = nullptr;
    FrameInfo->cAccelEntries = 0;
    return S_OK;
}

HRESULT COleControlSite::Scroll(SIZE)
{
    return E_NOTIMPL;
}

HRESULT COleControlSite::OnUIDeactivate(BOOL)
{
    return S_OK;
}

HRESULT COleControlSite::OnInPlaceDeactivate()
{
    return S_OK;
}

HRESULT COleControlSite::DiscardUndoState()
{
    return E_NOTIMPL;
}

HRESULT COleControlSite::DeactivateAndUndo()
{
    return E_NOTIMPL;
}

HRESULT COleControlSite::OnPosRectChange(const RECT* Rect)
{
    if (!Rect)
    {
        return E_POINTER;
    }
    Position = *Rect;
    if (auto InPlace = Control.As<IOleInPlaceObject>())
    {
        InPlace->SetObjectRects(&Position, &Position);
    }
    return S_OK;
}

HRESULT COleControlSite::GetTypeInfoCount(UINT* Count)
{
    if (!Count)
    {
        return E_POINTER;
    }
    *Count = 0;
    return S_OK;
}

HRESULT COleControlSite::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT COleControlSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT COleControlSite::Invoke(DISPID Member, REFIID, LCID, WORD Flags, DISPPARAMS*, VARIANT* Result, EXCEPINFO*,
                                UINT*)
{
    if ((Flags & DISPATCH_PROPERTYGET) == 0 || !Result)
    {
        return DISP_E_MEMBERNOTFOUND;
    }
    ::VariantInit(Result);
    return Container && Container->OnAmbientProperty(this, Member, Result) ? S_OK : DISP_E_MEMBERNOTFOUND;
}
} // namespace Launcher
