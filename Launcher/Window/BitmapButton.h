// An owner-drawn button showing one of four bitmaps: normal, pressed, focused, disabled. The parent's
// WM_DRAWITEM reaches it through CWnd's reflection below.
#pragma once

#include "Wnd.h"

namespace Launcher
{
class CBitmapButton : public CWnd
{
public:
    ~CBitmapButton() override;

    // Resource ids; 0 leaves a state without its own bitmap (the normal one is drawn).
    bool LoadBitmaps(UINT Normal, UINT Pressed = 0, UINT Focused = 0, UINT Disabled = 0);
    // The button takes its normal bitmap's size.
    void SizeToContent();
    void DrawItem(const DRAWITEMSTRUCT& Item);
    bool OnReflectedDrawItem(const DRAWITEMSTRUCT& Item) override
    {
        DrawItem(Item);
        return true;
    }

    SIZE NormalSize() const { return Size; }

private:
    void FreeBitmaps();

    HBITMAP Bitmaps[4] = {};
    SIZE Size{};
};
} // namespace Launcher
