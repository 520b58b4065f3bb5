// A view: a child window that fills a frame's client area, hosts controls, and is made through its
// runtime class. The document and frame it belongs to are what its creation context names.
#pragma once

#include "ComPtr.h"
#include "ControlContainer.h"
#include "FrameWnd.h"
#include "RuntimeClass.h"

#include "Launcher/Window/Wnd.h"

#include <memory>

namespace Launcher
{
// The document a view shows; its automation object is what pages reach as their external object.
class CDocument
{
public:
    virtual ~CDocument() = default;
    void SetAutomationObject(IDispatch* Object) { Automation = TComPtr<IDispatch>(Object); }
    // The automation object, never made here; with bAddRef the caller owns a reference.
    IDispatch* GetIDispatch(BOOL bAddRef) const;

private:
    TComPtr<IDispatch> Automation;
};

struct FCreateContext
{
    CDocument* CurrentDoc = nullptr;
};

class CFormView : public CWnd, public CControlContainer
{
public:
    static const FRuntimeClass RuntimeClass;
    virtual const FRuntimeClass* GetRuntimeClass() const { return &RuntimeClass; }
    bool IsKindOf(const FRuntimeClass* Class) const { return GetRuntimeClass()->IsDerivedFrom(Class); }

    // The view's window; a null class name is the view class of the framework.
    virtual BOOL Create(const char* ClassName, const char* WindowName, DWORD Style, const RECT& Rect, CWnd* Parent,
                        UINT Id, FCreateContext* Context);
    // The frame's first update of its view, once the window exists.
    virtual void OnInitialUpdate() {}
    virtual void OnDraw(HDC) {}

    CDocument* GetDocument() const { return ViewDocument; }
    // The nearest frame window above the view, or null.
    CFrameWnd* GetParentFrame() const;
    CWnd* GetContainerWnd() override { return this; }

protected:
    FCreateContext* CreateContext = nullptr;
    CDocument* ViewDocument = nullptr;
};
} // namespace Launcher
