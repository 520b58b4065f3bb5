// The foreground of a skinned window: an ordinary dialog whose key colour is see-through, so only its
// controls and what it draws in other colours show over the background window.
#pragma once

#include "Dialog.h"

namespace Launcher
{
class CStandardDialog : public CDialog
{
public:
    CStandardDialog(UINT TemplateId, COLORREF KeyColour, CWnd* Parent);
    ~CStandardDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // Ends the parent (a dialog: with 0; another window: WM_CLOSE), then this dialog with Code.
    void EndBothDialogs(INT_PTR Code);

    COLORREF KeyColour() const { return Key; }
    HBRUSH KeyBrush() const { return Brush; }

protected:
    LRESULT WindowProc(UINT Message, WPARAM WParam, LPARAM LParam) override;

private:
    COLORREF Key;
    HBRUSH Brush = nullptr;
};

// SetLayeredWindowAttributes of the system, when it has one.
using FSetLayeredWindowAttributes = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
FSetLayeredWindowAttributes FindSetLayeredWindowAttributes(const char* Module);
} // namespace Launcher
