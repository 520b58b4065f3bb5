// The site of the web view's browser control: answers the control's document-host questions (host
// flags, context menus, help, message boxes, option key path, external object) from six settings and
// hands the requests the host takes to the view's hooks.
#pragma once

#include "OleControlSite.h"

#include <mshtmhst.h>

namespace Launcher
{
class CHtmlViewEx;

class CHtmlViewExSite : public COleControlSite
{
public:
    explicit CHtmlViewExSite(CControlContainer* OwnerContainer);
    ~CHtmlViewExSite() override = default;

    // The view whose control this site holds, or null.
    CHtmlViewEx* GetView() const;

    DWORD m_dwHostFlags = 0;
    DWORD m_dwDoubleClick = 0;
    DWORD m_bHandleHelp = 0;
    DWORD m_bHandleMessage = 0;
    DWORD m_bHandleContextMenu = 0;
    DWORD m_bContextMenuToView = 0;

    // The interface objects take their reference count and interface map from the site.
    class XDocHostUIHandler final : public IDocHostUIHandler
    {
    public:
        explicit XDocHostUIHandler(CHtmlViewExSite& Owner)
            : Site(Owner)
        {
        }
        virtual ~XDocHostUIHandler() = default;
        XDocHostUIHandler(const XDocHostUIHandler&) = delete;
        XDocHostUIHandler& operator=(const XDocHostUIHandler&) = delete;

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD MenuId, POINT* Point, IUnknown* CommandTarget,
                                                  IDispatch* Object) override;
        HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* Info) override;
        HRESULT STDMETHODCALLTYPE ShowUI(DWORD Id, IOleInPlaceActiveObject* ActiveObject,
                                         IOleCommandTarget* CommandTarget, IOleInPlaceFrame* Frame,
                                         IOleInPlaceUIWindow* Document) override;
        HRESULT STDMETHODCALLTYPE HideUI() override;
        HRESULT STDMETHODCALLTYPE UpdateUI() override;
        HRESULT STDMETHODCALLTYPE EnableModeless(BOOL bEnable) override;
        HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL bActivate) override;
        HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL bActivate) override;
        HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT Border, IOleInPlaceUIWindow* Window, BOOL bFrameWindow) override;
        HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG Message, const GUID* Group, DWORD Command) override;
        HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR* Key, DWORD Reserved) override;
        HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget* DropTarget, IDropTarget** Result) override;
        HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** Dispatch) override;
        HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD Translate, LPWSTR UrlIn, LPWSTR* UrlOut) override;
        HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject* Object, IDataObject** Result) override;

    private:
        CHtmlViewExSite& Site;
    } m_xDocHostUIHandler;

    class XDocHostShowUI final : public IDocHostShowUI
    {
    public:
        explicit XDocHostShowUI(CHtmlViewExSite& Owner)
            : Site(Owner)
        {
        }
        virtual ~XDocHostShowUI() = default;
        XDocHostShowUI(const XDocHostShowUI&) = delete;
        XDocHostShowUI& operator=(const XDocHostShowUI&) = delete;

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE ShowMessage(HWND Owner, LPOLESTR Text, LPOLESTR Caption, DWORD Type,
                                              LPOLESTR HelpFile, DWORD HelpContext, LRESULT* Result) override;
        HRESULT STDMETHODCALLTYPE ShowHelp(HWND Owner, LPOLESTR HelpFile, UINT Command, DWORD Data, POINT Point,
                                           IDispatch* Object) override;

    private:
        CHtmlViewExSite& Site;
    } m_xDocHostShowUI;

protected:
    void* LookupInterface(REFIID Iid) override;
};
} // namespace Launcher
