// A plain dialog skinned with a bitmap, which can also be made translucent or colour-keyed.
#pragma once

#include "Dialog.h"
#include "StandardDialog.h"

#include <string>

namespace Launcher
{
class CDialogSK : public CDialog
{
public:
    enum EBackgroundStyle : int
    {
        TopLeft = 0,
        Tile = 1,
        Centre = 2,
        Stretch = 3,
        // Top-left, and the window takes the bitmap's size.
        Fit = 4,
    };

    CDialogSK(UINT TemplateId, CWnd* Parent);
    ~CDialogSK() override;

    BOOL OnInitDialog() override;

    bool SetBackgroundBitmap(UINT ResourceId);
    bool SetBackgroundBitmap(const std::string& Path);
    void SetBackgroundStyle(int Style);
    // 255 makes the window opaque again. 0 when the system cannot make windows translucent.
    BOOL SetWindowAlpha(BYTE Alpha);
    BOOL SetKeyColour(COLORREF Colour, bool bOn);

    int bDragByBody = 1;

protected:
    LRESULT WindowProc(UINT Message, WPARAM WParam, LPARAM LParam) override;

private:
    void ReplaceBitmap(HBITMAP NewBitmap);
    void FitToBitmap();
    void DrawBackground(HDC Target);

    HBITMAP Bitmap = nullptr;
    int BitmapWidth = 0;
    int BitmapHeight = 0;
    int Style = TopLeft;
    FSetLayeredWindowAttributes SetAttributes = nullptr;
};
} // namespace Launcher
