// A view that shows web pages: it hosts the system browser control in its whole client area, turns
// the control's events into overridable hooks, and offers the control's properties, navigation,
// printing and editing as plain operations. A link or form whose URL begins with "app:" does not
// navigate: the rest of the URL goes to OnAppSchemeLink. The page's form elements are reached
// through the operations of HtmlViewExElements.cpp.
#pragma once

#include "Bstr.h"
#include "ComPtr.h"
#include "ControlWnd.h"
#include "EventMap.h"
#include "FormView.h"
#include "HtmlViewExOccManager.h"
#include "Variant.h"

#include <cstdint>
#include <exdisp.h>
#include <memory>
#include <mshtml.h>
#include <span>
#include <string>
#include <vector>

namespace Launcher
{
// The browser control's class.
inline constexpr CLSID BrowserControlClass = {
    0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// The child id of the hosted control.
inline constexpr UINT BrowserPaneId = 0xE900;

using CByteArray = std::vector<std::uint8_t>;

class CHtmlViewEx : public CFormView
{
public:
    static const FRuntimeClass RuntimeClass;
    const FRuntimeClass* GetRuntimeClass() const override { return &RuntimeClass; }

    CHtmlViewEx();
    ~CHtmlViewEx() override;

    BOOL Create(const char* ClassName, const char* WindowName, DWORD Style, const RECT& Rect, CWnd* Parent, UINT Id,
                FCreateContext* Context) override;
    BOOL OnAmbientProperty(COleControlSite* Site, DISPID Property, VARIANT* Value) override;
    bool OnControlEvent(UINT ControlId, DISPID Event, const DISPPARAMS& Params) override;
    void OnDraw(HDC) override {}

    // Hooks of the control's events; the defaults do nothing unless said. Texts are in the ANSI code page;
    // a hook stops the action by setting the event's cancel flag to VARIANT_TRUE.
    virtual void OnNavigateComplete2(const std::string& Url);
    virtual void OnBeforeNavigate2(const std::string& Url, DWORD Flags, const std::string& TargetFrameName,
                                   const CByteArray& PostedData, const std::string& Headers, VARIANT_BOOL* Cancel);
    virtual void OnBeforeNavigate2Text(const std::string& Url, DWORD Flags, const std::string& TargetFrameName,
                                       const std::string& PostedText, const std::string& Headers, VARIANT_BOOL* Cancel);
    // Shows the text in the parent frame's message bar.
    virtual void OnStatusTextChange(const std::string& Text);
    virtual void OnProgressChange(LONG Progress, LONG ProgressMax);
    virtual void OnCommandStateChange(LONG Command, BOOL bEnable);
    virtual void OnDownloadBegin();
    virtual void OnDownloadComplete();
    virtual void OnTitleChange(const std::string& Title);
    virtual void OnPropertyChange(const std::string& Property);
    virtual void OnNewWindow2(IDispatch** NewWindow, VARIANT_BOOL* Cancel);
    virtual void OnDocumentComplete(const std::string& Url);
    virtual void OnQuit();
    virtual void OnVisible(BOOL bVisible);
    virtual void OnToolBar(BOOL bToolBar);
    virtual void OnMenuBar(BOOL bMenuBar);
    virtual void OnStatusBar(BOOL bStatusBar);
    virtual void OnFullScreen(BOOL bFullScreen);
    virtual void OnTheaterMode(BOOL bTheaterMode);
    // Prints the document.
    virtual void OnFilePrint();
    virtual void OnAddressBar(BOOL bAddressBar);
    virtual void OnAppSchemeLink(const std::string& Command, const std::string& PostedText);
    virtual void OnShowContextMenu(DWORD MenuId, LONG X, LONG Y, IUnknown* CommandTarget, IDispatch* Object);
    virtual void OnShowHelp(HWND Owner, const std::string& HelpFile, UINT Command, DWORD Data, LONG X, LONG Y,
                            IDispatch* Object);
    // Shows a message box; its result goes to Result (when given) and is returned.
    virtual LRESULT OnShowMessage(HWND Owner, const std::string& Text, const std::string& Caption, DWORD Type,
                                  const std::string& HelpFile, DWORD HelpContext, LRESULT* Result);
    virtual void OnViewSource();
    virtual void OnBrowserOptions();
    virtual void OnEditCut();
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnEditSelectAll();
    virtual void OnEditFind();
    virtual void OnWindowSetResizable(BOOL bResizable);
    virtual void OnWindowClosing(BOOL bIsChildWindow, VARIANT_BOOL* Cancel);
    virtual void OnWindowSetLeft(LONG Left);
    virtual void OnWindowSetTop(LONG Top);
    virtual void OnWindowSetWidth(LONG Width);
    virtual void OnWindowSetHeight(LONG Height);
    virtual void OnClientToHostWindow(LONG* Width, LONG* Height);
    virtual void OnSetSecureLockIcon(LONG SecureLockIcon);
    virtual void OnFileDownload(VARIANT_BOOL* Cancel);
    // The raw events the adapters above are fed from.
    virtual void NavigateComplete2(IDispatch* Browser, VARIANT* Url);
    virtual void BeforeNavigate2(IDispatch* Browser, VARIANT* Url, VARIANT* Flags, VARIANT* TargetFrameName,
                                 VARIANT* PostData, VARIANT* Headers, VARIANT_BOOL* Cancel);
    virtual void DocumentComplete(IDispatch* Browser, VARIANT* Url);
    // The download event as newer controls raise it, with whether the download is a document of its own
    // before the cancel flag: it goes to OnFileDownload like the older form.
    void FileDownload(BOOL bActiveDocument, VARIANT_BOOL* Cancel);

    // The control's properties; zero, false, empty or null when there is no control or it gives none.
    LONG GetLeft() const { return ReadLong(&IWebBrowser2::get_Left); }
    LONG GetTop() const { return ReadLong(&IWebBrowser2::get_Top); }
    LONG GetHeight() const { return ReadLong(&IWebBrowser2::get_Height); }
    int GetToolBar() const { return Read<int>(&IWebBrowser2::get_ToolBar); }
    BOOL GetVisible() const { return ReadBool(&IWebBrowser2::get_Visible); }
    BOOL GetBusy() const { return ReadBool(&IWebBrowser2::get_Busy); }
    BOOL GetOffline() const { return ReadBool(&IWebBrowser2::get_Offline); }
    BOOL GetSilent() const { return ReadBool(&IWebBrowser2::get_Silent); }
    BOOL GetTopLevelContainer() const { return ReadBool(&IWebBrowser2::get_TopLevelContainer); }
    BOOL GetMenuBar() const { return ReadBool(&IWebBrowser2::get_MenuBar); }
    BOOL GetFullScreen() const { return ReadBool(&IWebBrowser2::get_FullScreen); }
    BOOL GetStatusBar() const { return ReadBool(&IWebBrowser2::get_StatusBar); }
    BOOL GetRegisterAsBrowser() const { return ReadBool(&IWebBrowser2::get_RegisterAsBrowser); }
    BOOL GetRegisterAsDropTarget() const { return ReadBool(&IWebBrowser2::get_RegisterAsDropTarget); }
    BOOL GetTheaterMode() const { return ReadBool(&IWebBrowser2::get_TheaterMode); }
    BOOL GetAddressBar() const { return ReadBool(&IWebBrowser2::get_AddressBar); }
    READYSTATE GetReadyState() const { return Read<READYSTATE>(&IWebBrowser2::get_ReadyState); }
    TComPtr<IDispatch> GetApplication() const { return ReadObject(&IWebBrowser2::get_Application); }
    TComPtr<IDispatch> GetContainer() const { return ReadObject(&IWebBrowser2::get_Container); }
    TComPtr<IDispatch> GetParentBrowser() const { return ReadObject(&IWebBrowser2::get_Parent); }
    TComPtr<IDispatch> GetHtmlDocument() const { return ReadObject(&IWebBrowser2::get_Document); }
    std::string GetType() const { return ReadText(&IWebBrowser2::get_Type); }
    std::string GetLocationName() const { return ReadText(&IWebBrowser2::get_LocationName); }
    std::string GetLocationURL() const { return ReadText(&IWebBrowser2::get_LocationURL); }
    std::string GetFullName() const { return ReadText(&IWebBrowser2::get_FullName); }

    OLECMDF QueryStatusWB(OLECMDID Command) const;
    HRESULT ExecWB(OLECMDID Command, OLECMDEXECOPT Option, VARIANT* Input, VARIANT* Output);
    void SetSilent(BOOL bSilent);
    void SetTheaterMode(BOOL bTheaterMode);
    // Text size 0-4; not remembered while there is no control.
    void SetFontSize(LONG Size);
    LONG GetFontSize();

    HRESULT Navigate(const char* Url, DWORD Flags = 0, const char* TargetFrame = nullptr, const char* Headers = nullptr,
                     const void* PostedData = nullptr, DWORD PostedLength = 0);
    HRESULT Navigate2(const char* Url, DWORD Flags = 0, const char* TargetFrame = nullptr,
                      const char* Headers = nullptr, const void* PostedData = nullptr, DWORD PostedLength = 0);
    HRESULT Navigate2(const char* Url, DWORD Flags, const CByteArray& PostedData, const char* TargetFrame = nullptr,
                      const char* Headers = nullptr);
    HRESULT Navigate2(const ITEMIDLIST* Item, DWORD Flags = 0, const char* TargetFrame = nullptr);
    void NavigateInTheaterMode(const char* Url);
    BOOL LoadFromResource(const char* ResourceName);
    BOOL LoadFromResource(UINT ResourceId);

    void PutProperty(const char* Name, const VARIANT& Value);
    BOOL GetProperty(const char* Name, std::string& Text);
    FVariant GetPropertyValue(const char* Name);
    // A command of the browser's own command group on the document.
    void ExecBrowserCommand(DWORD Command);

    // The settings of the control's site (valid once the control exists; before, they read 0 and keep
    // nothing).
    DWORD GetHostFlags() const;
    void SetHostFlags(DWORD Flags);
    DWORD GetDoubleClick() const;
    void SetDoubleClick(DWORD Action);
    void SetHandleHelp(DWORD bHandle);
    void SetHandleMessage(DWORD bHandle);
    void SetHandleContextMenu(DWORD bHandle);
    void SetContextMenuToView(DWORD bToView);
    DWORD IsDialog() const { return TestHostFlag(DOCHOSTUIFLAG_DIALOG); }
    DWORD SetDialog(BOOL bSet) { return ChangeHostFlag(DOCHOSTUIFLAG_DIALOG, bSet); }
    DWORD IsDisableHelpMenu() const { return TestHostFlag(DOCHOSTUIFLAG_DISABLE_HELP_MENU); }
    DWORD SetDisableHelpMenu(BOOL bSet) { return ChangeHostFlag(DOCHOSTUIFLAG_DISABLE_HELP_MENU, bSet); }
    DWORD IsNo3DBorder() const { return TestHostFlag(DOCHOSTUIFLAG_NO3DBORDER); }
    void SetNo3DBorder(BOOL bSet) { ChangeHostFlag(DOCHOSTUIFLAG_NO3DBORDER, bSet); }
    DWORD IsScrollNo() const { return TestHostFlag(DOCHOSTUIFLAG_SCROLL_NO); }
    void SetScrollNo(BOOL bSet) { ChangeHostFlag(DOCHOSTUIFLAG_SCROLL_NO, bSet); }
    DWORD IsDisableScriptInactive() const { return TestHostFlag(DOCHOSTUIFLAG_DISABLE_SCRIPT_INACTIVE); }
    DWORD SetDisableScriptInactive(BOOL bSet) { return ChangeHostFlag(DOCHOSTUIFLAG_DISABLE_SCRIPT_INACTIVE, bSet); }
    DWORD IsOpenNewWin() const { return TestHostFlag(DOCHOSTUIFLAG_OPENNEWWIN); }
    DWORD SetOpenNewWin(BOOL bSet) { return ChangeHostFlag(DOCHOSTUIFLAG_OPENNEWWIN, bSet); }
    DWORD IsDisableOffscreen() const { return TestHostFlag(DOCHOSTUIFLAG_DISABLE_OFFSCREEN); }
    DWORD SetDisableOffscreen(BOOL bSet) { return ChangeHostFlag(DOCHOSTUIFLAG_DISABLE_OFFSCREEN, bSet); }
    DWORD IsFlatScrollbar() const { return TestHostFlag(DOCHOSTUIFLAG_FLAT_SCROLLBAR); }
    DWORD SetFlatScrollbar(BOOL bSet) { return ChangeHostFlag(DOCHOSTUIFLAG_FLAT_SCROLLBAR, bSet); }
    DWORD IsDivBlockDefault() const { return TestHostFlag(DOCHOSTUIFLAG_DIV_BLOCKDEFAULT); }
    DWORD SetDivBlockDefault(BOOL bSet) { return ChangeHostFlag(DOCHOSTUIFLAG_DIV_BLOCKDEFAULT, bSet); }
    DWORD IsActivateClientHitOnly() const { return TestHostFlag(DOCHOSTUIFLAG_ACTIVATE_CLIENTHIT_ONLY); }
    DWORD SetActivateClientHitOnly(BOOL bSet) { return ChangeHostFlag(DOCHOSTUIFLAG_ACTIVATE_CLIENTHIT_ONLY, bSet); }

    // Page elements, found in the document's collection of all elements; null or false when missing.
    TComPtr<IDispatch> FindInputByName(const char* Name) const;
    TComPtr<IDispatch> FindSelectByName(const char* Name) const;
    TComPtr<IDispatch> FindButtonByName(const char* Name) const;
    TComPtr<IDispatch> FindTextAreaByName(const char* Name) const;
    TComPtr<IDispatch> FindFormByName(const char* Name) const;
    TComPtr<IDispatch> FindLinkByHref(const char* Href) const;
    TComPtr<IDispatch> FindElementById(const char* Id) const;
    BOOL SetInputValue(const char* Name, const char* Value);
    std::string GetInputValue(const char* Name) const;
    BOOL SetButtonValue(const char* Name, const char* Value);
    BOOL MarkInputInGroup(const char* Name, int Index);
    BOOL ClearSelectOptions(const char* Name);
    void RemoveAllOptions(IHTMLSelectElement* Select);
    TComPtr<IHTMLOptionElementFactory> GetOptionFactory() const;
    BOOL AddSelectOption(const char* Name, const char* Text, const char* Value, BOOL bSelected, BOOL bDefaultSelected,
                         LONG Position);
    BOOL SubmitForm(const char* Name);

    std::shared_ptr<CHtmlViewExOccManager> m_pSiteManager;
    LONG m_nFontSize = -1;
    BOOL m_bNoStatusText = FALSE;
    BOOL m_bOffline = FALSE;
    BOOL m_bSilent = FALSE;
    std::string m_strUserAgent;
    TComPtr<IWebBrowser2> m_pWebBrowser;
    CControlWnd m_wndControl;

protected:
    LRESULT WindowProc(UINT Message, WPARAM WParam, LPARAM LParam) override;
    void OnSize();
    void OnDestroy();
    CHtmlViewExSite* GetSite() const;
    // The document's collection of all elements, or null.
    TComPtr<IHTMLElementCollection> GetAllElements() const;

private:
    template <class Value, class Interface>
    Value Read(HRESULT (Interface::*Getter)(Value*)) const
    {
        Value Out{};
        if (!m_pWebBrowser || FAILED((m_pWebBrowser.Get()->*Getter)(&Out)))
        {
            return Value{};
        }
        return Out;
    }
    template <class Interface>
    LONG ReadLong(HRESULT (Interface::*Getter)(LONG*)) const
    {
        return Read<LONG>(Getter);
    }
    template <class Interface>
    BOOL ReadBool(HRESULT (Interface::*Getter)(VARIANT_BOOL*)) const
    {
        return static_cast<BOOL>(Read<VARIANT_BOOL>(Getter));
    }
    template <class Interface>
    TComPtr<IDispatch> ReadObject(HRESULT (Interface::*Getter)(IDispatch**)) const
    {
        return TComPtr<IDispatch>::Adopt(Read<IDispatch*>(Getter));
    }
    template <class Interface>
    std::string ReadText(HRESULT (Interface::*Getter)(BSTR*)) const
    {
        FBstr Text;
        *Text.Put() = Read<BSTR>(Getter);
        return Text.ToAnsi();
    }
    DWORD TestHostFlag(DWORD Bit) const { return GetHostFlags() & Bit; }
    DWORD ChangeHostFlag(DWORD Bit, BOOL bSet);
    void ExecEditCommand(OLECMDID Command);
    void ExecDocumentCommand(const GUID* Group, DWORD Command);
    // The first element of the page that offers the interface and whose property equals the text.
    template <class Element>
    TComPtr<IDispatch> FindElement(HRESULT (Element::*Property)(BSTR*), const char* Text) const;
};
} // namespace Launcher
