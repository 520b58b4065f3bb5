// The site of one hosted control: its client site, in-place site and ambient-property dispatch, and
// the sink that hands the control's events to the container. A derived site adds interfaces through
// LookupInterface.
#pragma once

#include "ComPtr.h"
#include "ControlContainer.h"

#include <ocidl.h>
#include <oleidl.h>

namespace Launcher
{
class CControlEventSink;
class CControlFrame;

class COleControlSite : public IOleClientSite, public IOleInPlaceSite, public IDispatch
{
public:
    explicit COleControlSite(CControlContainer* OwnerContainer);
    virtual ~COleControlSite();
    COleControlSite(const COleControlSite&) = delete;
    COleControlSite& operator=(const COleControlSite&) = delete;

    // Creates the control in place in the container's window and connects its default events.
    HRESULT CreateControl(REFCLSID Class, const RECT& Rect, UINT ControlId, DWORD Style);
    // Disconnects, deactivates and closes the control and lets go of it.
    void DestroyControl();
    // The container is going: nothing reaches it from here on.
    void DetachContainer();

    IUnknown* GetControlUnknown() const { return Control.Get(); }
    HWND GetControlWindow() const { return ControlWindow; }
    UINT GetControlId() const { return ControlId; }
    CControlContainer* GetContainer() const { return Container; }
    // Called by the event sink.
    void OnControlEvent(DISPID Event, const DISPPARAMS& Params);

    // IUnknown, shared by every interface of the site.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD Assign, DWORD Which, IMoniker** Moniker) override;
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** OleContainer) override;
    HRESULT STDMETHODCALLTYPE ShowObject() override;
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL bShow) override;
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override;

    // IOleWindow and IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* Window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL bEnter) override;
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override;
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
    HRESULT STDMETHODCALLTYPE OnUIActivate() override;
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** Frame, IOleInPlaceUIWindow** Document,
                                               RECT* PositionRect, RECT* ClipRect,
                                               OLEINPLACEFRAMEINFO* FrameInfo) override;
    HRESULT STDMETHODCALLTYPE Scroll(SIZE Extent) override;
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL bUndoable) override;
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override;
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override;
    HRESULT STDMETHODCALLTYPE OnPosRectChange(const RECT* Rect) override;

    // IDispatch: the ambient properties, answered by the container.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT Index, LCID Locale, ITypeInfo** Info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID Iid, LPOLESTR* Names, UINT Count, LCID Locale, DISPID* Ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID Member, REFIID Iid, LCID Locale, WORD Flags, DISPPARAMS* Params,
                                     VARIANT* Result, EXCEPINFO* Exception, UINT* ArgumentError) override;

protected:
    // The site's interface map: an interface pointer without a reference, or null.
    virtual void* LookupInterface(REFIID Iid);
    HWND ContainerWindow() const;

private:
    void ConnectEvents();
    void DisconnectEvents();

    LONG References = 1;
    CControlContainer* Container;
    TComPtr<IOleObject> Control;
    TComPtr<CControlFrame> Frame;
    TComPtr<CControlEventSink> EventSink;
    IID EventInterface{};
    DWORD EventCookie = 0;
    HWND ControlWindow = nullptr;
    UINT ControlId = 0;
    RECT Position{};
};
} // namespace Launcher
