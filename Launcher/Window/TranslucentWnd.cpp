#include "TranslucentWnd.h"

#include <algorithm>

namespace Launcher
{
void CTranslucentWnd::PreSubclassWindow()
{
    const DWORD Style = GetStyle();
    bVisible = (Style & WS_VISIBLE) != 0;
    bDisabled = (Style & WS_DISABLED) != 0;
}

LRESULT CTranslucentWnd::WindowProc(UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (Message == WM_ENABLE)
    {
        const bool bNowDisabled = WParam == FALSE;
        if (bNowDisabled != bDisabled)
        {
            bDisabled = bNowDisabled;
            RefreshLook();
        }
    }
    return CWnd::WindowProc(Message, WParam, LParam);
}

void CTranslucentWnd::RefreshLook()
{
    AskRender();
}

void CTranslucentWnd::AskRender()
{
    if (RenderListener)
    {
        RenderListener->AskRepaint();
    }
}

BOOL CTranslucentWnd::ShowWidget(int Command)
{
    const BOOL bWasVisible = ShowWindow(Command);
    const bool bNowVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bNowVisible != bVisible)
    {
        bVisible = bNowVisible;
        AskRender();
    }
    return bWasVisible;
}

bool CTranslucentWnd::LoadImages(const std::array<std::string, MaxStates>& Paths)
{
    if (Paths[0].empty())
    {
        return false;
    }
    for (std::size_t State = 0; State < MaxStates; ++State)
    {
        if (!Paths[State].empty())
        {
            if (auto Image = LoadImageFile(Paths[State]))
            {
                Images[State] = std::move(Image);
            }
        }
    }
    SizeToNormalImage();
    return Images[0] != nullptr;
}

bool CTranslucentWnd::LoadImages(const std::array<UINT, MaxStates>& ResourceIds, const char* ResourceType)
{
    if (ResourceIds[0] == 0)
    {
        return false;
    }
    for (std::size_t State = 0; State < MaxStates; ++State)
    {
        if (ResourceIds[State] != 0)
        {
            if (auto Image = LoadImageResource(ResourceIds[State], ResourceType))
            {
                Images[State] = std::move(Image);
            }
        }
    }
    SizeToNormalImage();
    return Images[0] != nullptr;
}

void CTranslucentWnd::SizeToNormalImage()
{
    if (Images[0] && m_hWnd)
    {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, static_cast<int>(Images[0]->GetWidth()),
                       static_cast<int>(Images[0]->GetHeight()),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
    if (!CurrentImage)
    {
        CurrentImage = Images[0].get();
    }
}

RECT CTranslucentWnd::RectInParent() const
{
    RECT Rect{};
    ::GetWindowRect(m_hWnd, &Rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&Rect), 2);
    return Rect;
}

std::wstring CTranslucentWnd::WindowTextWide() const
{
    std::string Text(static_cast<std::size_t>(::GetWindowTextLengthA(m_hWnd)) + 1, '\0');
    Text.resize(static_cast<std::size_t>(::GetWindowTextA(m_hWnd, Text.data(), static_cast<int>(Text.size()))));
    return WidenAnsi(Text);
}

FWidgetText::FWidgetText()
    : Font(L"Arial", 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint)
    , Brush(Gdiplus::Color(0xFF000000))
{
    Format.SetAlignment(Gdiplus::StringAlignmentCenter);
    Format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
}

void CTranslucentButton::RefreshLook()
{
    Gdiplus::Image* Wanted = Images[Normal].get();
    if (bHover && bPressed)
    {
        Wanted = Images[Pressed].get();
    }
    else if (bHover)
    {
        Wanted = Images[Hover].get();
    }
    else if (bDisabled)
    {
        Wanted = Images[Disabled].get();
    }
    else if (bChecked)
    {
        Wanted = Images[Checked].get();
    }
    if (!Wanted)
    {
        Wanted = Images[Normal].get();
    }
    if (Wanted != CurrentImage)
    {
        CurrentImage = Wanted;
        AskRender();
    }
}

LRESULT CTranslucentButton::WindowProc(UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message)
    {
    case WM_MOUSEMOVE:
        if (!bTracking)
        {
            TRACKMOUSEEVENT Track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
            bTracking = ::TrackMouseEvent(&Track) != FALSE;
        }
        break;
    case WM_MOUSEHOVER:
        bHover = true;
        RefreshLook();
        break;
    case WM_MOUSELEAVE:
        bHover = false;
        bTracking = false;
        RefreshLook();
        break;
    case WM_LBUTTONDOWN:
        bPressed = true;
        RefreshLook();
        break;
    case WM_LBUTTONUP:
    {
        bPressed = false;
        RECT Client{};
        ::GetClientRect(m_hWnd, &Client);
        const POINT Point{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
        if (::PtInRect(&Client, Point))
        {
            const DWORD Kind = GetStyle() & BS_TYPEMASK;
            const bool bToggles =
                Kind == BS_CHECKBOX || Kind == BS_AUTOCHECKBOX || Kind == BS_RADIOBUTTON || Kind == BS_AUTORADIOBUTTON;
            bChecked = bToggles ? !bChecked : false;
        }
        else
        {
            bHover = false;
        }
        RefreshLook();
        break;
    }
    default:
        break;
    }
    return CTranslucentWnd::WindowProc(Message, WParam, LParam);
}

void CTranslucentButton::PaintInto(Gdiplus::Graphics& Graphics)
{
    const RECT Rect = RectInParent();
    const Gdiplus::RectF Target(static_cast<Gdiplus::REAL>(Rect.left), static_cast<Gdiplus::REAL>(Rect.top),
                                static_cast<Gdiplus::REAL>(Rect.right - Rect.left),
                                static_cast<Gdiplus::REAL>(Rect.bottom - Rect.top));
    if (CurrentImage)
    {
        Graphics.DrawImage(CurrentImage, Target);
    }
    const std::wstring Caption = WindowTextWide();
    Graphics.DrawString(Caption.c_str(), static_cast<INT>(Caption.size()), &Text.Font, Target, &Text.Format,
                        &Text.Brush);
}

void CTranslucentProgressBar::SetBarRange(int A, int B)
{
    Min = std::min(A, B);
    Max = std::max(A, B);
    Pos = std::clamp(Pos, Min, Max);
    RefreshLook();
}

bool CTranslucentProgressBar::SetBarPosition(int Position)
{
    if (Position < Min || Position > Max)
    {
        return false;
    }
    Pos = Position;
    RefreshLook();
    return true;
}

void CTranslucentProgressBar::MoveBarPosition(int Delta)
{
    if (Delta == 0)
    {
        return;
    }
    Pos = static_cast<int>(std::clamp<long long>(static_cast<long long>(Pos) + Delta, Min, Max));
    RefreshLook();
}

void CTranslucentProgressBar::StepBar()
{
    Pos = static_cast<int>(std::clamp<long long>(static_cast<long long>(Pos) + StepSize, Min, Max));
    RefreshLook();
}

void CTranslucentProgressBar::PaintInto(Gdiplus::Graphics& Graphics)
{
    const RECT Rect = RectInParent();
    const INT Width = Rect.right - Rect.left;
    const INT Height = Rect.bottom - Rect.top;
    if (Images[Background])
    {
        Graphics.DrawImage(Images[Background].get(), static_cast<INT>(Rect.left), static_cast<INT>(Rect.top), Width,
                           Height);
    }
    if (Images[Bar] && Max > Min)
    {
        const INT BarWidth = static_cast<INT>(static_cast<long long>(Width) * (Pos - Min) / (Max - Min));
        const INT SourceWidth =
            static_cast<INT>(static_cast<long long>(Images[Bar]->GetWidth()) * (Pos - Min) / (Max - Min));
        const Gdiplus::Rect Target(Rect.left, Rect.top, BarWidth, Height);
        Graphics.DrawImage(Images[Bar].get(), Target, 0, 0, SourceWidth, static_cast<INT>(Images[Bar]->GetHeight()),
                           Gdiplus::UnitPixel);
    }
    const std::wstring Caption = WindowTextWide();
    const Gdiplus::RectF Target(static_cast<Gdiplus::REAL>(Rect.left), static_cast<Gdiplus::REAL>(Rect.top),
                                static_cast<Gdiplus::REAL>(Width), static_cast<Gdiplus::REAL>(Height));
    Graphics.DrawString(Caption.c_str(), static_cast<INT>(Caption.size()), &Text.Font, Target, &Text.Format,
                        &Text.Brush);
}
} // namespace Launcher
