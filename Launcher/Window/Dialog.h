// A dialog from a template of the program's resources, modal or modeless. The window is subclassed from
// its creation on (a creation hook), so WindowProc sees WM_CREATE as well; OnInitDialog runs for
// WM_INITDIALOG. A modal dialog runs its own message loop, which gives every message to the windows'
// PreTranslateMessage first.
#pragma once

#include "Wnd.h"

namespace Launcher
{
class CDialog : public CWnd
{
public:
    CDialog(UINT TemplateId, CWnd* Parent);
    ~CDialog() override;

    // Runs the dialog until EndDialog; returns its code, or -1 when it could not be created.
    INT_PTR DoModal();
    // Creates the dialog modeless (a template of its own, or the constructor's).
    BOOL Create(UINT TemplateId, CWnd* Parent);
    // A modal dialog's loop ends; a modeless dialog is hidden. The code is kept.
    void EndDialog(INT_PTR Code);
    INT_PTR EndCode() const { return ResultCode; }
    bool IsModal() const { return bModal; }

    UINT TemplateId() const { return Template; }
    CWnd* ParentWindow() const { return ParentObject; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange() {}

    BOOL PreTranslateMessage(MSG* Message) override;

protected:
    LRESULT WindowProc(UINT Message, WPARAM WParam, LPARAM LParam) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    static LRESULT CALLBACK CreationHook(int Code, WPARAM WParam, LPARAM LParam);
    HWND CreateFromTemplate(UINT Id, HWND Owner);

    UINT Template;
    CWnd* ParentObject;
    bool bModal = false;
    bool bEnded = false;
    INT_PTR ResultCode = 0;
};
} // namespace Launcher
