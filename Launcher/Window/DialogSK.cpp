#include "DialogSK.h"

namespace Launcher
{
CDialogSK::CDialogSK(UINT TemplateId, CWnd* Parent)
    : CDialog(TemplateId, Parent)
    , SetAttributes(FindSetLayeredWindowAttributes("USER32.DLL"))
{
}

CDialogSK::~CDialogSK()
{
    if (Bitmap)
    {
        ::DeleteObject(Bitmap);
    }
}

BOOL CDialogSK::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CDialogSK::ReplaceBitmap(HBITMAP NewBitmap)
{
    if (Bitmap)
    {
        ::DeleteObject(Bitmap);
    }
    Bitmap = NewBitmap;
    BITMAP Info{};
    if (Bitmap && ::GetObjectA(Bitmap, sizeof(Info), &Info))
    {
        BitmapWidth = Info.bmWidth;
        BitmapHeight = Info.bmHeight;
    }
    else
    {
        BitmapWidth = BitmapHeight = 0;
    }
    if (m_hWnd)
    {
        FitToBitmap();
        Invalidate();
    }
}

bool CDialogSK::SetBackgroundBitmap(UINT ResourceId)
{
    HBITMAP Loaded = static_cast<HBITMAP>(
        ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ResourceId), IMAGE_BITMAP, 0, 0, 0));
    if (!Loaded)
    {
        return false;
    }
    ReplaceBitmap(Loaded);
    return true;
}

bool CDialogSK::SetBackgroundBitmap(const std::string& Path)
{
    HBITMAP Loaded = static_cast<HBITMAP>(::LoadImageA(nullptr, Path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!Loaded)
    {
        return false;
    }
    ReplaceBitmap(Loaded);
    return true;
}

void CDialogSK::SetBackgroundStyle(int NewStyle)
{
    Style = NewStyle;
    if (m_hWnd)
    {
        FitToBitmap();
        Invalidate();
    }
}

void CDialogSK::FitToBitmap()
{
    if (Style == Fit && Bitmap)
    {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, BitmapWidth, BitmapHeight, SWP_NOMOVE | SWP_NOZORDER);
    }
}

BOOL CDialogSK::SetWindowAlpha(BYTE Alpha)
{
    if (!SetAttributes)
    {
        return 0;
    }
    if (Alpha == 255)
    {
        ModifyStyleEx(WS_EX_LAYERED, 0);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
        return TRUE;
    }
    ModifyStyleEx(0, WS_EX_LAYERED);
    return SetAttributes(m_hWnd, 0, Alpha, LWA_ALPHA);
}

BOOL CDialogSK::SetKeyColour(COLORREF Colour, bool bOn)
{
    if (!SetAttributes)
    {
        return 0;
    }
    if (bOn)
    {
        ModifyStyleEx(0, WS_EX_LAYERED);
        return SetAttributes(m_hWnd, Colour, 0, LWA_COLORKEY);
    }
    ModifyStyleEx(WS_EX_LAYERED, 0);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

void CDialogSK::DrawBackground(HDC Target)
{
    if (!Bitmap)
    {
        return;
    }
    RECT Client{};
    ::GetClientRect(m_hWnd, &Client);
    HDC Source = ::CreateCompatibleDC(Target);
    HGDIOBJ Previous = ::SelectObject(Source, Bitmap);
    switch (Style)
    {
    case Tile:
        for (int Y = 0; Y < Client.bottom; Y += BitmapHeight)
        {
            for (int X = 0; X < Client.right; X += BitmapWidth)
            {
                ::BitBlt(Target, X, Y, BitmapWidth, BitmapHeight, Source, 0, 0, SRCCOPY);
            }
        }
        break;
    case Centre:
        ::BitBlt(Target, (Client.right - BitmapWidth) / 2, (Client.bottom - BitmapHeight) / 2, BitmapWidth,
                 BitmapHeight, Source, 0, 0, SRCCOPY);
        break;
    case Stretch:
        ::StretchBlt(Target, 0, 0, Client.right, Client.bottom, Source, 0, 0, BitmapWidth, BitmapHeight, SRCCOPY);
        break;
    default:
        ::BitBlt(Target, 0, 0, BitmapWidth, BitmapHeight, Source, 0, 0, SRCCOPY);
        break;
    }
    ::SelectObject(Source, Previous);
    ::DeleteDC(Source);
}

LRESULT CDialogSK::WindowProc(UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message)
    {
    case WM_LBUTTONDOWN:
        if (bDragByBody)
        {
            ::PostMessageA(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, LParam);
        }
        break;
    case WM_ERASEBKGND:
    {
        const LRESULT Result = Default();
        DrawBackground(reinterpret_cast<HDC>(WParam));
        return Result;
    }
    case WM_SIZE:
        if (Bitmap)
        {
            Invalidate();
        }
        break;
    default:
        break;
    }
    return CDialog::WindowProc(Message, WParam, LParam);
}
} // namespace Launcher
