// Widgets that draw themselves into the image of a translucent dialog rather than onto the screen:
// a state change asks the owning dialog (the render listener) to paint its layered window again.
#pragma once

#include "Gdiplus.h"
#include "Wnd.h"

#include <array>
#include <memory>
#include <string>

namespace Launcher
{
class IRenderListener
{
public:
    virtual ~IRenderListener() = default;
    // A widget's look changed: paint the layered window again.
    virtual void AskRepaint() = 0;
};

class CTranslucentWnd : public CWnd
{
public:
    // States a widget can have images for; a widget kind uses the first few.
    static constexpr std::size_t MaxStates = 5;

    virtual void PaintInto(Gdiplus::Graphics& Graphics) = 0;
    // Picks the current image for the state and asks for a render when it changed.
    virtual void RefreshLook();

    void SetRenderListener(IRenderListener* Listener) { RenderListener = Listener; }
    IRenderListener* GetRenderListener() const { return RenderListener; }
    bool IsShown() const { return bVisible; }
    bool IsDisabled() const { return bDisabled; }

    // The images of the states in order; the first (normal) one is required. Empty entries keep the
    // previous image of their state. The widget is then sized to the normal image.
    bool LoadImages(const std::array<std::string, MaxStates>& Paths);
    bool LoadImages(const std::array<UINT, MaxStates>& ResourceIds, const char* ResourceType);
    // After ShowWindow, a change of the visible style is noted and rendered.
    BOOL ShowWidget(int Command);

    // The widget's rectangle in its parent's client coordinates.
    RECT RectInParent() const;
    std::wstring WindowTextWide() const;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT Message, WPARAM WParam, LPARAM LParam) override;
    void AskRender();
    void SizeToNormalImage();

    std::array<std::unique_ptr<Gdiplus::Image>, MaxStates> Images;
    Gdiplus::Image* CurrentImage = nullptr;
    IRenderListener* RenderListener = nullptr;
    bool bDisabled = false;
    bool bVisible = false;
};

// The text look of the widgets: centred both ways, "Arial" 12 points, opaque black.
struct FWidgetText
{
    FWidgetText();
    Gdiplus::StringFormat Format;
    Gdiplus::Font Font;
    Gdiplus::SolidBrush Brush;
};

class CTranslucentButton : public CTranslucentWnd
{
public:
    enum EState : std::size_t
    {
        Normal = 0,
        Disabled = 1,
        Hover = 2,
        Pressed = 3,
        Checked = 4,
    };

    void RefreshLook() override;
    void PaintInto(Gdiplus::Graphics& Graphics) override;
    bool IsChecked() const { return bChecked; }

protected:
    LRESULT WindowProc(UINT Message, WPARAM WParam, LPARAM LParam) override;

private:
    bool bHover = false;
    bool bPressed = false;
    bool bChecked = false;
    bool bTracking = false;
    FWidgetText Text;
};

class CTranslucentProgressBar : public CTranslucentWnd
{
public:
    enum EImage : std::size_t
    {
        Background = 0,
        Bar = 1,
    };

    void SetBarRange(int A, int B);
    // Refused (false) outside the range.
    bool SetBarPosition(int Position);
    // Adds and clamps; a zero step does nothing.
    void MoveBarPosition(int Delta);
    void SetBarStep(int Step) { StepSize = Step; }
    void StepBar();

    int Minimum() const { return Min; }
    int Maximum() const { return Max; }
    int Position() const { return Pos; }

    void PaintInto(Gdiplus::Graphics& Graphics) override;

private:
    int Min = 0;
    int Max = 100;
    int StepSize = 1;
    int Pos = 0;
    FWidgetText Text;
};
} // namespace Launcher
