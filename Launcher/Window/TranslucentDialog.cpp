#include "TranslucentDialog.h"

#include <algorithm>
#include <cstring>

namespace Launcher
{
namespace
{
using FUpdateLayeredWindow = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

FUpdateLayeredWindow FindUpdateLayeredWindow()
{
    HMODULE User = ::GetModuleHandleA("User32.DLL");
    return User ? reinterpret_cast<FUpdateLayeredWindow>(
                      reinterpret_cast<void*>(::GetProcAddress(User, "UpdateLayeredWindow")))
                : nullptr;
}

// The SC_MOVE command with the caption hit code: moves the window as a drag of its caption would.
constexpr WPARAM MoveByCaption = 0xF012;
} // namespace

CTranslucentDialog::CTranslucentDialog(UINT TemplateId, const std::string& ImagePath, CWnd* Parent)
    : CDialog(TemplateId, Parent)
    , Image(LoadImageFile(ImagePath))
{
}

CTranslucentDialog::CTranslucentDialog(UINT TemplateId, UINT ImageId, const char* ImageType, CWnd* Parent)
    : CDialog(TemplateId, Parent)
    , Image(LoadImageResource(ImageId, ImageType))
{
}

CTranslucentDialog::CTranslucentDialog(UINT TemplateId, UINT BitmapId, CWnd* Parent)
    : CDialog(TemplateId, Parent)
    , Image(LoadBitmapResource(BitmapId))
{
}

CTranslucentDialog::~CTranslucentDialog()
{
    if (Foreground)
    {
        Foreground->DestroyWindow();
        Foreground.reset();
    }
    for (CTranslucentWnd* Widget : Widgets)
    {
        Widget->SetRenderListener(nullptr);
    }
}

BOOL CTranslucentDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    MakeWidgets();
    // Shown before the foreground is made: a system that stacks windows in the order they first
    // appear (Wine without a window manager) would otherwise put the background over it.
    PaintLayered();
    ShowWindow(SW_SHOW);
    Foreground = MakeControlDialog();
    if (Foreground && Foreground->Create(Foreground->TemplateId(), this))
    {
        Foreground->ShowWindow(SW_SHOW);
    }
    PaintLayered();
    return TRUE;
}

void CTranslucentDialog::OnCreate(const CREATESTRUCTA& Create)
{
    const int Width = Image ? static_cast<int>(Image->GetWidth()) : 0;
    const int Height = Image ? static_cast<int>(Image->GetHeight()) : 0;
    int X = Create.x;
    int Y = Create.y;
    if (bCenterOnCreate)
    {
        RECT Frame{0, 0, Width, Height};
        ::AdjustWindowRect(&Frame, static_cast<DWORD>(Create.style), FALSE);
        RECT WorkArea{};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &WorkArea, 0);
        X = WorkArea.left + ((WorkArea.right - WorkArea.left) - (Frame.right - Frame.left)) / 2;
        Y = WorkArea.top + ((WorkArea.bottom - WorkArea.top) - (Frame.bottom - Frame.top)) / 2;
    }
    ModifyStyle(WS_CAPTION, WS_POPUP);
    ::SetWindowPos(m_hWnd, nullptr, X, Y, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT CTranslucentDialog::WindowProc(UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message)
    {
    case WM_CREATE:
    {
        const LRESULT Result = Default();
        OnCreate(*reinterpret_cast<const CREATESTRUCTA*>(LParam));
        return Result;
    }
    case WM_MOVE:
        if (Foreground && Foreground->m_hWnd)
        {
            RECT Rect{};
            ::GetWindowRect(m_hWnd, &Rect);
            ::SetWindowPos(Foreground->m_hWnd, nullptr, Rect.left, Rect.top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        break;
    case WM_SIZE:
        if (Foreground && Foreground->m_hWnd && WParam != SIZE_MINIMIZED)
        {
            RECT Rect{};
            ::GetWindowRect(m_hWnd, &Rect);
            ::SetWindowPos(Foreground->m_hWnd, nullptr, 0, 0, Rect.right - Rect.left, Rect.bottom - Rect.top,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        break;
    case WM_LBUTTONDOWN:
        if (bDragByBody)
        {
            SendMessage(WM_SYSCOMMAND, MoveByCaption, 0);
        }
        break;
    case WM_ERASEBKGND:
        return TRUE;
    default:
        break;
    }
    return CDialog::WindowProc(Message, WParam, LParam);
}

void CTranslucentDialog::AskRepaint()
{
    if (bRenderSuspended)
    {
        bRenderMissed = true;
        return;
    }
    PaintLayered();
}

void CTranslucentDialog::BeginBatch()
{
    if (bRenderSuspended && bRenderMissed)
    {
        bRenderSuspended = false;
        PaintLayered();
    }
    bRenderMissed = false;
    bRenderSuspended = true;
}

void CTranslucentDialog::EndBatch()
{
    bRenderSuspended = false;
    bRenderMissed = false;
    PaintLayered();
}

void CTranslucentDialog::RegisterWidget(CTranslucentWnd* Widget)
{
    Widgets.push_back(Widget);
    Widget->SetRenderListener(this);
}

void CTranslucentDialog::UnregisterWidget(CTranslucentWnd* Widget)
{
    Widget->SetRenderListener(nullptr);
    Widgets.erase(std::remove(Widgets.begin(), Widgets.end(), Widget), Widgets.end());
}

void CTranslucentDialog::PaintLayered()
{
    if (!m_hWnd)
    {
        return;
    }
    const int Width = Image ? static_cast<int>(Image->GetWidth()) : 0;
    const int Height = Image ? static_cast<int>(Image->GetHeight()) : 0;
    ModifyStyleEx(0, WS_EX_LAYERED);

    HDC Screen = ::GetDC(m_hWnd);
    HDC Memory = ::CreateCompatibleDC(Screen);
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    Info.bmiHeader.biWidth = Width;
    Info.bmiHeader.biHeight = Height;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    void* Pixels = nullptr;
    HBITMAP Section = ::CreateDIBSection(Memory, &Info, DIB_RGB_COLORS, &Pixels, nullptr, 0);
    if (Section && Pixels)
    {
        std::memset(Pixels, 0, static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 4);
    }
    HGDIOBJ Previous = ::SelectObject(Memory, Section);
    {
        Gdiplus::Graphics Graphics(Memory);
        Graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        if (Image)
        {
            Graphics.DrawImage(Image.get(), 0, 0, Width, Height);
        }
        for (CTranslucentWnd* Widget : Widgets)
        {
            if (Widget->IsShown())
            {
                Widget->PaintInto(Graphics);
            }
        }
    }
    if (const FUpdateLayeredWindow Update = FindUpdateLayeredWindow())
    {
        RECT Rect{};
        ::GetWindowRect(m_hWnd, &Rect);
        POINT Position{Rect.left, Rect.top};
        SIZE Size{Width, Height};
        POINT Origin{0, 0};
        Update(m_hWnd, Screen, &Position, &Size, Memory, &Origin, 0, &Blend, ULW_ALPHA);
    }
    ::SelectObject(Memory, Previous);
    if (Section)
    {
        ::DeleteObject(Section);
    }
    ::DeleteDC(Memory);
    ::ReleaseDC(m_hWnd, Screen);
}
} // namespace Launcher
