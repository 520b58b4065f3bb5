// The default hooks of the web view and the adapters that feed them from the control's raw events.
#include "HtmlViewEx.h"

#include <algorithm>
#include <docobj.h>
#include <string_view>

namespace Launcher
{
namespace
{
// Links and forms to this scheme do not navigate; the rest of the URL is a command of the application.
constexpr std::string_view AppScheme = "app:";
// The browser's own command group on its documents (find, source, options).
constexpr GUID BrowserCommandGroup = {0xED016940, 0xBD5B, 0x11CF, {0xBA, 0x4E, 0x00, 0xC0, 0x4F, 0xD7, 0x08, 0x16}};
constexpr DWORD BrowserCommandFind = 1;
constexpr DWORD BrowserCommandViewSource = 2;
constexpr DWORD BrowserCommandOptions = 3;

std::string VariantText(const VARIANT* Value)
{
    const VARIANT* Resolved = ResolveVariant(Value);
    return Resolved && V_VT(Resolved) == VT_BSTR ? ToAnsi(V_BSTR(Resolved)) : std::string();
}
} // namespace

void CHtmlViewEx::BeforeNavigate2(IDispatch*, VARIANT* Url, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                                  VARIANT* Headers, VARIANT_BOOL* Cancel)
{
    // Posted bytes, and the same as text up to the first zero byte.
    const CByteArray PostedBytes = VariantBytes(PostData);
    const auto TextEnd = std::find(PostedBytes.begin(), PostedBytes.end(), std::uint8_t{0});
    const std::string PostedText(PostedBytes.begin(), TextEnd);

    const std::string TargetText = VariantText(TargetFrameName);
    const std::string UrlText = VariantText(Url);
    const std::string HeadersText = VariantText(Headers);
    LONG FlagsValue = 0;
    if (const VARIANT* Resolved = ResolveVariant(Flags))
    {
        VARIANT Converted;
        ::VariantInit(&Converted);
        if (SUCCEEDED(::VariantChangeType(&Converted, const_cast<VARIANT*>(Resolved), 0, VT_I4)))
        {
            FlagsValue = V_I4(&Converted);
        }
    }

    if (UrlText.starts_with(AppScheme))
    {
        OnAppSchemeLink(UrlText.substr(AppScheme.size()), PostedText);
        *Cancel = VARIANT_TRUE;
    }
    OnBeforeNavigate2(UrlText, static_cast<DWORD>(FlagsValue), TargetText, PostedBytes, HeadersText, Cancel);
    OnBeforeNavigate2Text(UrlText, static_cast<DWORD>(FlagsValue), TargetText, PostedText, HeadersText, Cancel);
}

void CHtmlViewEx::NavigateComplete2(IDispatch*, VARIANT* Url)
{
    OnNavigateComplete2(VariantText(Url));
}

void CHtmlViewEx::DocumentComplete(IDispatch*, VARIANT* Url)
{
    if (m_nFontSize >= 0)
    {
        SetFontSize(m_nFontSize);
    }
    OnDocumentComplete(VariantText(Url));
}

void CHtmlViewEx::FileDownload(BOOL, VARIANT_BOOL* Cancel)
{
    OnFileDownload(Cancel);
}

void CHtmlViewEx::OnStatusTextChange(const std::string& Text)
{
    CFrameWnd* Frame = GetParentFrame();
    if (!m_bNoStatusText && Frame)
    {
        Frame->SetMessageText(Text.c_str());
    }
}

LRESULT CHtmlViewEx::OnShowMessage(HWND Owner, const std::string& Text, const std::string& Caption, DWORD Type,
                                   const std::string&, DWORD, LRESULT* Result)
{
    const LRESULT Answer = ::MessageBoxA(Owner, Text.c_str(), Caption.c_str(), Type);
    if (Result)
    {
        *Result = Answer;
    }
    return Answer;
}

void CHtmlViewEx::ExecDocumentCommand(const GUID* Group, DWORD Command)
{
    if (!m_pWebBrowser)
    {
        return;
    }
    const TComPtr<IDispatch> Document = GetHtmlDocument();
    if (auto Target = Document.As<IOleCommandTarget>())
    {
        Target->Exec(Group, Command, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr);
    }
}

void CHtmlViewEx::ExecBrowserCommand(DWORD Command)
{
    ExecDocumentCommand(&BrowserCommandGroup, Command);
}

void CHtmlViewEx::ExecEditCommand(OLECMDID Command)
{
    ExecWB(Command, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, nullptr);
}

void CHtmlViewEx::OnFilePrint()
{
    ExecDocumentCommand(nullptr, OLECMDID_PRINT);
}

void CHtmlViewEx::OnViewSource()
{
    ExecBrowserCommand(BrowserCommandViewSource);
}

void CHtmlViewEx::OnBrowserOptions()
{
    ExecBrowserCommand(BrowserCommandOptions);
}

void CHtmlViewEx::OnEditFind()
{
    ExecBrowserCommand(BrowserCommandFind);
}

void CHtmlViewEx::OnEditCut()
{
    ExecEditCommand(OLECMDID_CUT);
}

void CHtmlViewEx::OnEditCopy()
{
    ExecEditCommand(OLECMDID_COPY);
}

void CHtmlViewEx::OnEditPaste()
{
    ExecEditCommand(OLECMDID_PASTE);
}

void CHtmlViewEx::OnEditSelectAll()
{
    ExecEditCommand(OLECMDID_SELECTALL);
}

// Hooks that do nothing until a derived view gives them a meaning.
void CHtmlViewEx::OnNavigateComplete2(const std::string&) {}
void CHtmlViewEx::OnBeforeNavigate2(const std::string&, DWORD, const std::string&, const CByteArray&,
                                    const std::string&, VARIANT_BOOL*)
{
}
void CHtmlViewEx::OnBeforeNavigate2Text(const std::string&, DWORD, const std::string&, const std::string&,
                                        const std::string&, VARIANT_BOOL*)
{
}
void CHtmlViewEx::OnProgressChange(LONG, LONG) {}
void CHtmlViewEx::OnCommandStateChange(LONG, BOOL) {}
void CHtmlViewEx::OnDownloadBegin() {}
void CHtmlViewEx::OnDownloadComplete() {}
void CHtmlViewEx::OnTitleChange(const std::string&) {}
void CHtmlViewEx::OnPropertyChange(const std::string&) {}
void CHtmlViewEx::OnNewWindow2(IDispatch**, VARIANT_BOOL*) {}
void CHtmlViewEx::OnDocumentComplete(const std::string&) {}
void CHtmlViewEx::OnQuit() {}
void CHtmlViewEx::OnVisible(BOOL) {}
void CHtmlViewEx::OnToolBar(BOOL) {}
void CHtmlViewEx::OnMenuBar(BOOL) {}
void CHtmlViewEx::OnStatusBar(BOOL) {}
void CHtmlViewEx::OnFullScreen(BOOL) {}
void CHtmlViewEx::OnTheaterMode(BOOL) {}
void CHtmlViewEx::OnAddressBar(BOOL) {}
void CHtmlViewEx::OnAppSchemeLink(const std::string&, const std::string&) {}
void CHtmlViewEx::OnShowContextMenu(DWORD, LONG, LONG, IUnknown*, IDispatch*) {}
void CHtmlViewEx::OnShowHelp(HWND, const std::string&, UINT, DWORD, LONG, LONG, IDispatch*) {}
void CHtmlViewEx::OnWindowSetResizable(BOOL) {}
void CHtmlViewEx::OnWindowClosing(BOOL, VARIANT_BOOL*) {}
void CHtmlViewEx::OnWindowSetLeft(LONG) {}
void CHtmlViewEx::OnWindowSetTop(LONG) {}
void CHtmlViewEx::OnWindowSetWidth(LONG) {}
void CHtmlViewEx::OnWindowSetHeight(LONG) {}
void CHtmlViewEx::OnClientToHostWindow(LONG*, LONG*) {}
void CHtmlViewEx::OnSetSecureLockIcon(LONG) {}
void CHtmlViewEx::OnFileDownload(VARIANT_BOOL*) {}
} // namespace Launcher
