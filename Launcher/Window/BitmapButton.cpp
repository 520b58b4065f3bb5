#include "BitmapButton.h"

namespace Launcher
{
namespace
{
enum EImage
{
    ImageNormal = 0,
    ImagePressed = 1,
    ImageFocused = 2,
    ImageDisabled = 3,
};
} // namespace

CBitmapButton::~CBitmapButton()
{
    FreeBitmaps();
}

void CBitmapButton::FreeBitmaps()
{
    for (HBITMAP& Bitmap : Bitmaps)
    {
        if (Bitmap)
        {
            ::DeleteObject(Bitmap);
            Bitmap = nullptr;
        }
    }
}

bool CBitmapButton::LoadBitmaps(UINT Normal, UINT Pressed, UINT Focused, UINT Disabled)
{
    FreeBitmaps();
    const UINT Ids[4] = {Normal, Pressed, Focused, Disabled};
    HINSTANCE Module = ::GetModuleHandleA(nullptr);
    for (int Index = 0; Index < 4; ++Index)
    {
        if (Ids[Index] != 0)
        {
            Bitmaps[Index] = ::LoadBitmapA(Module, MAKEINTRESOURCEA(Ids[Index]));
        }
    }
    BITMAP Info{};
    if (Bitmaps[ImageNormal] && ::GetObjectA(Bitmaps[ImageNormal], sizeof(Info), &Info))
    {
        Size = {Info.bmWidth, Info.bmHeight};
    }
    return Bitmaps[ImageNormal] != nullptr;
}

void CBitmapButton::SizeToContent()
{
    if (m_hWnd && Bitmaps[ImageNormal])
    {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, Size.cx, Size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CBitmapButton::DrawItem(const DRAWITEMSTRUCT& Item)
{
    HBITMAP Bitmap = Bitmaps[ImageNormal];
    if ((Item.itemState & ODS_SELECTED) && Bitmaps[ImagePressed])
    {
        Bitmap = Bitmaps[ImagePressed];
    }
    else if ((Item.itemState & ODS_FOCUS) && Bitmaps[ImageFocused])
    {
        Bitmap = Bitmaps[ImageFocused];
    }
    else if ((Item.itemState & ODS_DISABLED) && Bitmaps[ImageDisabled])
    {
        Bitmap = Bitmaps[ImageDisabled];
    }
    if (!Bitmap)
    {
        return;
    }
    HDC Source = ::CreateCompatibleDC(Item.hDC);
    HGDIOBJ Previous = ::SelectObject(Source, Bitmap);
    const RECT& Rect = Item.rcItem;
    ::BitBlt(Item.hDC, Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top, Source, 0, 0, SRCCOPY);
    ::SelectObject(Source, Previous);
    ::DeleteDC(Source);
}

} // namespace Launcher
