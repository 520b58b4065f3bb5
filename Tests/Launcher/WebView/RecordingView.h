// A web view that writes down what reaches its hooks, in order.
#pragma once

#include "Launcher/WebView/PatchHtmlView.h"

#include <string>
#include <vector>

namespace Launcher::Tests
{
// Derives from the view class under test and overrides its hooks, so events take the view's real
// path and are noted at the end of it. Some overrides pass the call on to Base and some just
// record; a test that needs the view's own reaction depends on the first kind.
template <class Base>
class TRecordingView : public Base
{
public:
    // One line for each hook call, its name first and then the arguments worth checking. Tests
    // clear it between steps.
    std::vector<std::string> Calls;
    // The posted data of the latest navigation, overwritten by the next one rather than added up.
    CByteArray PostedBytes;
    std::string PostedText;
    // The flag as each navigation hook found it, noted before the hook changes it; one navigation
    // adds two entries.
    std::vector<VARIANT_BOOL> CancelSeen;
    std::vector<UINT> Messages;
    LPARAM ContextMenuPoint = 0;
    VARIANT_BOOL CancelToSet = VARIANT_FALSE;
    // Governs OnBeforeNavigate2 alone; OnFileDownload stores CancelToSet whether this is set or
    // not.
    bool bSetCancel = false;

    void OnBeforeNavigate2(const std::string& Url, DWORD, const std::string&, const CByteArray& Posted,
                           const std::string&, VARIANT_BOOL* Cancel) override
    {
        Calls.push_back("BeforeNavigate2 " + Url);
        PostedBytes = Posted;
        // Read before the override below, so that CancelSeen shows the view's decision and not the
        // recorder's.
        CancelSeen.push_back(*Cancel);
        if (bSetCancel)
        {
            *Cancel = CancelToSet;
        }
    }
    void OnBeforeNavigate2Text(const std::string& Url, DWORD Flags, const std::string& Target,
                               const std::string& Posted, const std::string& Headers, VARIANT_BOOL* Cancel) override
    {
        Calls.push_back("BeforeNavigate2Text " + Url);
        PostedText = Posted;
        CancelSeen.push_back(*Cancel);
        // Passed on with the same flag pointer, so Base can still change the decision.
        Base::OnBeforeNavigate2Text(Url, Flags, Target, Posted, Headers, Cancel);
    }
    void OnAppSchemeLink(const std::string& Command, const std::string& Posted) override
    {
        // The space before Posted is written even when nothing was posted, so expected texts then
        // end in a space.
        Calls.push_back("AppSchemeLink " + Command + " " + Posted);
    }
    void OnNavigateComplete2(const std::string& Url) override { Calls.push_back("NavigateComplete2 " + Url); }
    void OnDocumentComplete(const std::string& Url) override
    {
        Calls.push_back("DocumentComplete " + Url);
        // Passed on so that the view's own work on a finished page still takes place.
        Base::OnDocumentComplete(Url);
    }
    void OnDownloadBegin() override { Calls.push_back("DownloadBegin"); }
    void OnDownloadComplete() override { Calls.push_back("DownloadComplete"); }
    void OnStatusTextChange(const std::string& Text) override
    {
        Calls.push_back("StatusTextChange");
        // Without this call the text would be recorded but not reach the frame's message bar.
        Base::OnStatusTextChange(Text);
    }
    void OnWindowSetLeft(LONG Value) override { Calls.push_back("WindowSetLeft " + std::to_string(Value)); }
    void OnWindowSetTop(LONG Value) override { Calls.push_back("WindowSetTop " + std::to_string(Value)); }
    void OnWindowSetWidth(LONG Value) override { Calls.push_back("WindowSetWidth " + std::to_string(Value)); }
    void OnWindowSetHeight(LONG Value) override { Calls.push_back("WindowSetHeight " + std::to_string(Value)); }
    void OnVisible(BOOL bVisible) override { Calls.push_back("Visible " + std::to_string(bVisible)); }
    void OnFileDownload(VARIANT_BOOL* Cancel) override
    {
        Calls.push_back("FileDownload");
        *Cancel = CancelToSet;
    }
    void OnClientToHostWindow(LONG* Width, LONG* Height) override
    {
        // Two different increments, so a test can tell width and height apart if the pointers are
        // swapped.
        Calls.push_back("ClientToHostWindow");
        *Width += 1;
        *Height += 2;
    }
    void OnShowContextMenu(DWORD MenuId, LONG X, LONG Y, IUnknown*, IDispatch*) override
    {
        // Written as the menu's number, a space and the point as "x,y".
        Calls.push_back("ShowContextMenu " + std::to_string(MenuId) + " " + std::to_string(X) + "," +
                        std::to_string(Y));
    }
    void OnShowHelp(HWND, const std::string& HelpFile, UINT Command, DWORD, LONG, LONG, IDispatch*) override
    {
        Calls.push_back("ShowHelp " + HelpFile + " " + std::to_string(Command));
    }
    LRESULT OnShowMessage(HWND, const std::string& Text, const std::string& Caption, DWORD, const std::string&, DWORD,
                          LRESULT* Result) override
    {
        Calls.push_back("ShowMessage " + Text + " " + Caption);
        // The answer goes out twice, as return value and through Result, which may be null.
        if (Result)
        {
            *Result = IDRETRY;
        }
        return IDRETRY;
    }

protected:
    LRESULT WindowProc(UINT Message, WPARAM WParam, LPARAM LParam) override
    {
        // The message is noted and ends here: passed on, it could open a menu or travel up to the
        // parent window. Other messages take the view's normal way.
        if (Message == WM_CONTEXTMENU)
        {
            Messages.push_back(Message);
            ContextMenuPoint = LParam;
            return 0;
        }
        return Base::WindowProc(Message, WParam, LParam);
    }
};

using FRecordingView = TRecordingView<CHtmlViewEx>;
using FRecordingPatchView = TRecordingView<CPatchHtmlView>;
} // namespace Launcher::Tests
