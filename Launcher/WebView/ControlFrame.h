// The in-place frame a hosted control is given: the container's window, with no menus or tools.
#pragma once

#include <oleidl.h>

namespace Launcher
{
class CControlFrame final : public IOleInPlaceFrame
{
public:
    explicit CControlFrame(HWND ContainerWindow)
        : Window(ContainerWindow)
    {
    }
    virtual ~CControlFrame() = default;
    CControlFrame(const CControlFrame&) = delete;
    CControlFrame& operator=(const CControlFrame&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* Out) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL bEnter) override;
    HRESULT STDMETHODCALLTYPE GetBorder(RECT* Border) override;
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS Widths) override;
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS Widths) override;
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* Object, LPCOLESTR Name) override;
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU Shared, LPOLEMENUGROUPWIDTHS Widths) override;
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU Shared, HOLEMENU Descriptor, HWND ActiveObject) override;
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU Shared) override;
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR Text) override;
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL bEnable) override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* Message, WORD Id) override;

private:
    LONG References = 1;
    HWND Window;
};
} // namespace Launcher
