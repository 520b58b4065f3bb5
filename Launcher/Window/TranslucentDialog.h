// The background of a skinned window: a layered window painted with per-pixel alpha from an image, so
// the image's alpha channel is the window's shape and translucency. It creates the foreground dialog
// that carries the real controls (MakeControlDialog), keeps it on its own position and size, and draws
// the registered widgets into its image.
#pragma once

#include "Dialog.h"
#include "Gdiplus.h"
#include "TranslucentWnd.h"

#include <memory>
#include <string>
#include <vector>

namespace Launcher
{
class CTranslucentDialog : public CDialog, public IRenderListener
{
public:
    CTranslucentDialog(UINT TemplateId, const std::string& ImagePath, CWnd* Parent = nullptr);
    CTranslucentDialog(UINT TemplateId, UINT ImageId, const char* ImageType, CWnd* Parent = nullptr);
    // From a bitmap resource.
    CTranslucentDialog(UINT TemplateId, UINT BitmapId, CWnd* Parent = nullptr);
    ~CTranslucentDialog() override;

    BOOL OnInitDialog() override;
    void AskRepaint() override;

    // Renders what a suspended render missed, then holds renders until EndBatch renders once.
    void BeginBatch();
    void EndBatch();

    void RegisterWidget(CTranslucentWnd* Widget);
    void UnregisterWidget(CTranslucentWnd* Widget);

    CDialog* ControlDialog() const { return Foreground.get(); }
    Gdiplus::Image* BackgroundImage() const { return Image.get(); }

    bool bDragByBody = true;
    bool bCenterOnCreate = true;
    bool bRenderSuspended = false;

protected:
    // The foreground dialog, created modeless over this window with its own template; may be none.
    virtual std::unique_ptr<CDialog> MakeControlDialog() = 0;
    virtual void MakeWidgets() = 0;
    virtual void PaintLayered();

    LRESULT WindowProc(UINT Message, WPARAM WParam, LPARAM LParam) override;

private:
    void OnCreate(const CREATESTRUCTA& Create);

    std::unique_ptr<Gdiplus::Image> Image;
    BLENDFUNCTION Blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    std::unique_ptr<CDialog> Foreground;
    std::vector<CTranslucentWnd*> Widgets;
    bool bRenderMissed = false;
};
} // namespace Launcher
