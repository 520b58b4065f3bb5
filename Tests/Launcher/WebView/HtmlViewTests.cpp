// The web view with the real browser control: hosting, resizing, events, the "app:" scheme and
// teardown; and its event map, commands and text size fed directly.
#include "FakePage.h"
#include "RecordingView.h"
#include "WebViewTestSupport.h"

#include "Launcher/WebView/Explorer.h"
#include "Launcher/WebView/OccManager.h"

#include <algorithm>
#include <exdispid.h>
#include <gtest/gtest.h>
#include <mshtmdid.h>

using namespace Launcher;
using namespace Launcher::Tests;

namespace
{
// Expected beside the command ids 2, 3 and 1 in CommandsGoToTheDocumentAndTheControl; printing is
// expected under GUID_NULL instead.
constexpr GUID BrowserCommandGroup = {0xED016940, 0xBD5B, 0x11CF, {0xBA, 0x4E, 0x00, 0xC0, 0x4F, 0xD7, 0x08, 0x16}};

// The fakes are members while the views are locals of the test bodies, so a view is gone before
// the fakes it points to. Tests with the fakes check that a reference count is back at 1 after
// teardown, the count a fake has when nothing else holds it.
class HtmlViewTest : public FWebViewTest
{
protected:
    // A template so that it serves both FRecordingView and FRecordingPatchView. A failed
    // ASSERT_TRUE leaves just this helper, not the test that called it, so the lines after the
    // call still run on a view without a window.
    template <class View>
    void CreateView(View& Target)
    {
        ASSERT_TRUE(Target.Create(nullptr, "Page", WS_CHILD | WS_VISIBLE, FrameRect, &Frame, 1, nullptr));
    }
    // Puts the fake page behind the view in place of the control's own (empty) one.
    void UseFakePage(CHtmlViewEx& View)
    {
        // The view reaches its page by asking the browser, so setting Browser.Document to null
        // later is enough to take the page away again.
        Browser.Document = static_cast<FStubHTMLDocument2*>(&Document);
        // The pointer adds a reference: Browser counts 2 while a view holds it and drops to 1 when
        // the view is destroyed or m_pWebBrowser is reset. It replaces whatever the view held, and
        // works on a view with no window too.
        View.m_pWebBrowser = TComPtr<IWebBrowser2>(&Browser);
    }
    static bool Has(const std::vector<std::string>& Calls, const std::string& Call)
    {
        return std::find(Calls.begin(), Calls.end(), Call) != Calls.end();
    }

    FFakeDocument Document;
    FFakeBrowser Browser;
};

// An event's arguments in call order; automation passes them last first.
class FEventArguments
{
public:
    // Turns the order round once, so tests can list arguments as the hook declares them: {width,
    // height} is stored as height, width.
    explicit FEventArguments(std::vector<VARIANT> InCallOrder)
        : Values(InCallOrder.rbegin(), InCallOrder.rend())
    {
    }
    // The result points into Values, so this object has to outlive the event call. The two zero
    // fields say that no argument is passed by name.
    const DISPPARAMS& Params()
    {
        Dispatch = {Values.data(), nullptr, static_cast<UINT>(Values.size()), 0};
        return Dispatch;
    }

private:
    // Plain VARIANT copies that are not cleared here: a text or array inside still belongs to the
    // FVariant it was copied from, which must stay alive as long.
    std::vector<VARIANT> Values;
    DISPPARAMS Dispatch{};
};

// A VARIANT declared without an initializer holds garbage, so these helpers set both the type tag
// and the matching union member.
VARIANT Long(LONG Value)
{
    VARIANT Result;
    V_VT(&Result) = VT_I4;
    V_I4(&Result) = Value;
    return Result;
}

// Wraps a variant in a variant, the form in which the browser passes the address, flags, target,
// posted data and headers. Inner is pointed to, not copied, and must outlive the event.
VARIANT Reference(VARIANT* Inner)
{
    VARIANT Result;
    V_VT(&Result) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&Result) = Inner;
    return Result;
}

// Gives the hook a place to write its answer: what it stores through the pointer is in Flag after
// the event.
VARIANT BoolReference(VARIANT_BOOL* Flag)
{
    VARIANT Result;
    V_VT(&Result) = VT_BYREF | VT_BOOL;
    V_BOOLREF(&Result) = Flag;
    return Result;
}

// A null object that still carries the type VT_DISPATCH, for the leading argument of the
// navigation events, where the browser names the frame concerned.
VARIANT NoDispatch()
{
    VARIANT Result;
    V_VT(&Result) = VT_DISPATCH;
    V_DISPATCH(&Result) = nullptr;
    return Result;
}

// The browser's raw before-navigate event, as the control raises it.
struct FBeforeNavigate
{
    // With no posted bytes PostData stays an empty variant rather than an array of length zero, as
    // for a navigation that posts nothing.
    explicit FBeforeNavigate(const char* Address, const CByteArray& Posted = {})
        : Url(FVariant::FromAnsi(Address))
        , PostData(Posted.empty() ? FVariant() : FVariant::FromBytes(Posted))
    {
    }
    // Returns whether the view's event map took the event. The arguments refer to this object's
    // own members, so Cancel holds the view's decision afterwards and a test can alter a field,
    // such as PostData, before raising.
    bool Raise(CHtmlViewEx& View)
    {
        // Seven arguments in the order of the browser's event: object, address, flags, target,
        // posted data, headers, cancel.
        FEventArguments Arguments({NoDispatch(), Reference(Url.Get()), Reference(Flags.Get()), Reference(Target.Get()),
                                   Reference(PostData.Get()), Reference(Headers.Get()), BoolReference(&Cancel)});
        return View.OnControlEvent(BrowserPaneId, DISPID_BEFORENAVIGATE2, Arguments.Params());
    }

    FVariant Url;
    FVariant Flags = FVariant::FromLong(0);
    FVariant Target = FVariant::FromAnsi("");
    FVariant PostData;
    FVariant Headers = FVariant::FromAnsi("");
    // Starts as "go on", so VARIANT_TRUE after Raise can come just from the view or one of its
    // hooks.
    VARIANT_BOOL Cancel = VARIANT_FALSE;
};

// Passes the two arguments of the event, object and address. Url lives until the call returns,
// which is as long as the reference to it is used.
bool RaiseDocumentComplete(CHtmlViewEx& View, const char* Address)
{
    FVariant Url = FVariant::FromAnsi(Address);
    FEventArguments Arguments({NoDispatch(), Reference(Url.Get())});
    return View.OnControlEvent(BrowserPaneId, DISPID_DOCUMENTCOMPLETE, Arguments.Params());
}
} // namespace

TEST_F(HtmlViewTest, HostsTheControlInItsClientArea)
{
    FRecordingView View;
    CreateView(View);
    ASSERT_TRUE(View.m_pWebBrowser);
    // The handle is kept in a local because the checks below compare it with the window tree: the
    // control must be a direct child of the view under BrowserPaneId, the id its events are later
    // matched by.
    HWND Control = View.m_wndControl.GetSafeHwnd();
    ASSERT_NE(Control, nullptr);
    EXPECT_EQ(::GetParent(Control), View.GetSafeHwnd());
    EXPECT_EQ(::GetDlgCtrlID(Control), static_cast<int>(BrowserPaneId));
    ASSERT_TRUE(View.m_pSiteManager);
    ASSERT_TRUE(View.m_pSiteManager->m_pLastSite);
    EXPECT_EQ(View.m_pSiteManager->m_pLastSite->GetView(), &View);
    // No page engine here: there is never a document.
    EXPECT_FALSE(View.GetHtmlDocument());
    // With no document there is no size to read, and -1 stands for "unknown".
    EXPECT_EQ(View.GetFontSize(), -1);

    // The control's client edge lies outside the view.
    View.MoveWindow(0, 0, 200, 100);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points turns them
    // into the view's client coordinates, where its own area is 0, 0 to 200, 100.
    RECT Rect{};
    ::GetWindowRect(Control, &Rect);
    ::MapWindowPoints(HWND_DESKTOP, View.GetSafeHwnd(), reinterpret_cast<POINT*>(&Rect), 2);
    // If the edge metric is 2, a view 200 wide has its control from -2 to 202, so the border is
    // clipped by the view and the page fills the client area.
    const int Edge = ::GetSystemMetrics(SM_CXEDGE);
    EXPECT_EQ(Rect.left, -Edge);
    EXPECT_EQ(Rect.top, -::GetSystemMetrics(SM_CYEDGE));
    EXPECT_EQ(Rect.right, 200 + Edge);
    EXPECT_EQ(Rect.bottom, 100 + ::GetSystemMetrics(SM_CYEDGE));

    // Destroying the window must let go of the browser pointer and the control's handle at once,
    // while the C++ object lives on.
    View.DestroyWindow();
    EXPECT_FALSE(View.m_pWebBrowser);
    EXPECT_FALSE(View.m_wndControl.GetSafeHwnd());
}

TEST_F(HtmlViewTest, TheRealControlsEventsReachTheHooks)
{
    FRecordingView View;
    CreateView(View);
    // S_OK means that the request was accepted; the cancelled navigation shows up in the events
    // alone.
    ASSERT_EQ(View.Navigate2("app:close?now=1"), S_OK);
    // Waits for the text form of the hook because it is recorded last: the scheme hook comes
    // first, then the hook with bytes, then the one with text.
    ASSERT_TRUE(PumpUntil([&] { return Has(View.Calls, "BeforeNavigate2Text app:close?now=1"); }));
    EXPECT_EQ(View.Calls[0], "AppSchemeLink close?now=1 ");
    EXPECT_EQ(View.Calls[1], "BeforeNavigate2 app:close?now=1");
    // Both navigation hooks already find the flag set, so the view cancels an "app:" address
    // before it asks them.
    EXPECT_EQ(View.CancelSeen, (std::vector<VARIANT_BOOL>{VARIANT_TRUE, VARIANT_TRUE}));

    // Emptied so that the calls of the first navigation cannot satisfy the checks on the second.
    View.Calls.clear();
    const std::string Page = "http://127.0.0.1:9/page";
    ASSERT_EQ(View.Navigate(Page.c_str()), S_OK);
    // The page need not load: the start of the download is enough to show that the navigation was
    // let through.
    ASSERT_TRUE(PumpUntil([&] { return Has(View.Calls, "DownloadBegin"); }));
    EXPECT_TRUE(Has(View.Calls, "BeforeNavigate2 " + Page));
    EXPECT_FALSE(std::any_of(View.Calls.begin(), View.Calls.end(),
                             [](const std::string& Call) { return Call.starts_with("AppSchemeLink"); }));
}

TEST_F(HtmlViewTest, OnlyALowerCaseLeadingSchemeIsTheApplications)
{
    // No window is created: OnControlEvent is called directly, so the event map can be tested
    // without a browser.
    FRecordingView View;
    struct FCase
    {
        const char* Url;
        // Null where the scheme hook must stay silent.
        const char* AppCall;
        VARIANT_BOOL Cancel;
    };
    // The recorder writes the command, a space and the posted text. "app:" alone gives an empty
    // command and no posted text, hence the two spaces at the end of its expected call.
    const FCase Cases[] = {
        {"app:", "AppSchemeLink  ", VARIANT_TRUE},
        {"app:start game", "AppSchemeLink start game ", VARIANT_TRUE},
        {"APP:start", nullptr, VARIANT_FALSE},
        {" app:start", nullptr, VARIANT_FALSE},
        {"http://host/app:start", nullptr, VARIANT_FALSE},
    };
    for (const FCase& Case : Cases)
    {
        View.Calls.clear();
        // A new event for each case, so a cancel flag set by the case before cannot leak into this
        // one.
        FBeforeNavigate Event(Case.Url);
        ASSERT_TRUE(Event.Raise(View)) << Case.Url;
        EXPECT_EQ(Event.Cancel, Case.Cancel) << Case.Url;
        // "-" matches no recorded call, as those start with a hook's name; Has is then false,
        // which is what a null AppCall expects.
        EXPECT_EQ(Has(View.Calls, Case.AppCall ? Case.AppCall : "-"), Case.AppCall != nullptr) << Case.Url;
        EXPECT_TRUE(Has(View.Calls, std::string("BeforeNavigate2Text ") + Case.Url)) << Case.Url;
    }
    // A hook decides last.
    View.bSetCancel = true;
    // The flag goes from FALSE to TRUE for the scheme and back to FALSE in the recorder's
    // OnBeforeNavigate2. Were the view to set it after the hooks, the event would end with TRUE.
    View.CancelToSet = VARIANT_FALSE;
    FBeforeNavigate Overruled("app:x");
    Overruled.Raise(View);
    EXPECT_EQ(Overruled.Cancel, VARIANT_FALSE);
}

TEST_F(HtmlViewTest, PostedBytesArriveWholeAndAsTextUpToTheFirstZero)
{
    FRecordingView View;
    // Six bytes with a zero in fourth place: the hook with bytes must get all six, the one with
    // text and the scheme hook just "abc".
    const CByteArray Posted{'a', 'b', 'c', 0, 'd', 'e'};
    FBeforeNavigate Event("app:send", Posted);
    ASSERT_TRUE(Event.Raise(View));
    EXPECT_EQ(View.PostedBytes, Posted);
    EXPECT_EQ(View.PostedText, "abc");
    EXPECT_EQ(View.Calls[0], "AppSchemeLink send abc");

    // Bytes with no zero, and an array that is not one-dimensional bytes.
    FBeforeNavigate Full("http://host/", CByteArray{0xFF, 0x80});
    // Bytes above 0x7F and no zero at the end: the text must stop at the array's length, and both
    // bytes must pass unconverted.
    Full.Raise(View);
    EXPECT_EQ(View.PostedText, "\xFF\x80");
    FBeforeNavigate Empty("http://host/");
    // The tag promises a byte array but the pointer is null. PostedBytes still holds the two bytes
    // of the event before, so finding it empty shows that the hook ran and was given nothing.
    V_VT(Empty.PostData.Put()) = VT_ARRAY | VT_UI1;
    V_ARRAY(Empty.PostData.Get()) = nullptr;
    Empty.Raise(View);
    EXPECT_TRUE(View.PostedBytes.empty());
}

TEST_F(HtmlViewTest, EachEventOfTheMapReachesItsOwnHook)
{
    FRecordingView View;
    struct FCase
    {
        DISPID Event;
        const char* Call;
    };
    // Every case is raised with the number 5. The four size hooks get it unchanged, while the
    // visible hook takes a truth value, so 5 reaches it as 1.
    const FCase Cases[] = {
        {DISPID_WINDOWSETLEFT, "WindowSetLeft 5"},
        {DISPID_WINDOWSETTOP, "WindowSetTop 5"},
        {DISPID_WINDOWSETWIDTH, "WindowSetWidth 5"},
        {DISPID_WINDOWSETHEIGHT, "WindowSetHeight 5"},
        {DISPID_ONVISIBLE, "Visible 1"},
    };
    for (const FCase& Case : Cases)
    {
        View.Calls.clear();
        FEventArguments Arguments({Long(5)});
        EXPECT_TRUE(View.OnControlEvent(BrowserPaneId, Case.Event, Arguments.Params()));
        // Compares the whole list, so a second hook called by the same event would fail the case
        // too.
        EXPECT_EQ(View.Calls, std::vector<std::string>{Case.Call});
    }

    // The recorder adds 1 to the width and 2 to the height. 10 and 20 become 11 and 22; with the
    // pointers swapped they would become 12 and 21.
    LONG Width = 10;
    LONG Height = 20;
    VARIANT WidthReference;
    V_VT(&WidthReference) = VT_BYREF | VT_I4;
    V_I4REF(&WidthReference) = &Width;
    // The copy brings the type tag along but also the pointer to Width, so the next line has to
    // point it at Height.
    VARIANT HeightReference = WidthReference;
    V_I4REF(&HeightReference) = &Height;
    FEventArguments Sizes({WidthReference, HeightReference});
    EXPECT_TRUE(View.OnControlEvent(BrowserPaneId, DISPID_CLIENTTOHOSTWINDOW, Sizes.Params()));
    EXPECT_EQ(Width, 11);
    EXPECT_EQ(Height, 22);

    // The download event in both shapes controls raise it: the cancel flag alone, and after whether
    // the download is a document of its own.
    View.CancelToSet = VARIANT_TRUE;
    for (const bool bWithDocumentFlag : {false, true})
    {
        View.Calls.clear();
        VARIANT_BOOL Cancel = VARIANT_FALSE;
        VARIANT ActiveDocument;
        V_VT(&ActiveDocument) = VT_BOOL;
        V_BOOL(&ActiveDocument) = VARIANT_TRUE;
        // As arguments are stored last first, the cancel flag is at index 0 in both shapes, with
        // or without the document flag behind it.
        FEventArguments Download(bWithDocumentFlag ? std::vector<VARIANT>{ActiveDocument, BoolReference(&Cancel)}
                                                   : std::vector<VARIANT>{BoolReference(&Cancel)});
        EXPECT_TRUE(View.OnControlEvent(BrowserPaneId, DISPID_FILEDOWNLOAD, Download.Params())) << bWithDocumentFlag;
        EXPECT_EQ(View.Calls, std::vector<std::string>{"FileDownload"});
        EXPECT_EQ(Cancel, VARIANT_TRUE);
    }

    // Arguments that do not fit the hook, another child and an unknown event go nowhere.
    View.Calls.clear();
    // Two arguments for a hook that takes one: the event is refused rather than called with the
    // surplus dropped.
    FEventArguments TooMany({Long(1), Long(2)});
    EXPECT_FALSE(View.OnControlEvent(BrowserPaneId, DISPID_WINDOWSETLEFT, TooMany.Params()));
    // The count is right here, but plain numbers stand where the hook needs pointers to write
    // through.
    FEventArguments NotAPointer({Long(1), Long(2)});
    EXPECT_FALSE(View.OnControlEvent(BrowserPaneId, DISPID_CLIENTTOHOSTWINDOW, NotAPointer.Params()));
    // A good argument list, so the two refusals that follow come from the child id and the event
    // id alone.
    FEventArguments One({Long(1)});
    EXPECT_FALSE(View.OnControlEvent(BrowserPaneId + 1, DISPID_WINDOWSETLEFT, One.Params()));
    EXPECT_FALSE(View.OnControlEvent(BrowserPaneId, DISPID_NAVIGATEERROR, One.Params()));
    EXPECT_TRUE(View.Calls.empty());
}

TEST_F(HtmlViewTest, StatusTextGoesToTheParentFramesMessageBar)
{
    FRecordingView View;
    // The view needs its window here: it is created with Frame as parent, and that is where the
    // text has to arrive.
    CreateView(View);
    FVariant Text = FVariant::FromAnsi("Loading");
    // Copies the variant but not the text in it, so Text must live until the event has been
    // raised.
    FEventArguments Arguments({*Text.Get()});
    EXPECT_TRUE(View.OnControlEvent(BrowserPaneId, DISPID_STATUSTEXTCHANGE, Arguments.Params()));
    EXPECT_EQ(Frame.GetMessageText(), "Loading");
    // The second text is dropped rather than clearing the bar, so "Loading" from the first event
    // remains.
    View.m_bNoStatusText = TRUE;
    FVariant Other = FVariant::FromAnsi("Done");
    FEventArguments Quiet({*Other.Get()});
    View.OnControlEvent(BrowserPaneId, DISPID_STATUSTEXTCHANGE, Quiet.Params());
    EXPECT_EQ(Frame.GetMessageText(), "Loading");
}

TEST_F(HtmlViewTest, TextSizeIsClampedRememberedAndReappliedToEachPage)
{
    FRecordingView View;
    // Without a control the size is neither applied nor remembered: m_nFontSize keeps its initial
    // -1.
    View.SetFontSize(2);
    EXPECT_EQ(View.m_nFontSize, -1);
    EXPECT_EQ(View.GetFontSize(), -1);

    CreateView(View);
    UseFakePage(View);
    // Sizes run from 0 to 4: 7 is cut to 4, -3 is raised to 0, and 1 passes as it is.
    View.SetFontSize(7);
    View.SetFontSize(-3);
    View.SetFontSize(1);
    EXPECT_EQ(View.m_nFontSize, 1);
    EXPECT_EQ(View.GetFontSize(), 1);
    EXPECT_TRUE(RaiseDocumentComplete(View, "http://host/next"));
    // The first three entries come from SetFontSize; the last is the remembered 1, sent again when
    // the next document completes.
    EXPECT_EQ(Browser.Zooms, (std::vector<LONG>{4, 0, 1, 1}));
    EXPECT_TRUE(Has(View.Calls, "DocumentComplete http://host/next"));
    View.DestroyWindow();
    EXPECT_EQ(Browser.References, 1);
}

TEST_F(HtmlViewTest, CommandsGoToTheDocumentAndTheControl)
{
    FRecordingView View;
    CreateView(View);
    UseFakePage(View);
    // The first four ids are commands for the document, the last four for the browser control. The
    // two lists below are in sending order, so the first id pairs with printing and the fifth with
    // cutting.
    for (const UINT Command : {0xE107u, 2139u, 2135u, 67u, 0xE123u, 0xE122u, 0xE125u, 0xE12Au})
    {
        View.SendMessage(WM_COMMAND, Command, 0);
    }
    const std::vector<std::pair<GUID, DWORD>> Expected{
        {GUID_NULL, OLECMDID_PRINT}, {BrowserCommandGroup, 2}, {BrowserCommandGroup, 3}, {BrowserCommandGroup, 1}};
    EXPECT_EQ(Document.Commands, Expected);
    EXPECT_EQ(Browser.Executed,
              (std::vector<OLECMDID>{OLECMDID_CUT, OLECMDID_COPY, OLECMDID_PASTE, OLECMDID_SELECTALL}));
    // Without a document the document commands do nothing.
    Browser.Document = nullptr;
    View.OnFilePrint();
    EXPECT_EQ(Document.Commands.size(), 4u);
    View.DestroyWindow();
    EXPECT_EQ(Document.References, 1);
}

TEST_F(HtmlViewTest, ResourcePagesAreNamedAfterTheProgramFile)
{
    FRecordingView View;
    CreateView(View);
    UseFakePage(View);
    // A null module handle asks for the path of the running program, so the expected address
    // follows the test program wherever it lies.
    char Module[MAX_PATH] = {};
    ASSERT_NE(::GetModuleFileNameA(nullptr, Module, MAX_PATH), 0u);
    // One page is named by text and one by number; the number is written in decimal, so 102 ends
    // the address as "/102".
    EXPECT_TRUE(View.LoadFromResource("START.HTM"));
    EXPECT_TRUE(View.LoadFromResource(102u));
    EXPECT_EQ(Browser.Navigated, (std::vector<std::string>{std::string("res://") + Module + "/START.HTM",
                                                           std::string("res://") + Module + "/102"}));
    View.DestroyWindow();
}

TEST_F(HtmlViewTest, AmbientPropertiesAnswerTheControl)
{
    FRecordingView View;
    CreateView(View);
    View.SetSilent(TRUE);
    EXPECT_NE(View.GetSilent(), FALSE);
    // Ambient properties are asked of the container, so the test takes the control's part and
    // queries the client site for IDispatch.
    auto Ambient = QueryAs<IDispatch>(static_cast<IOleClientSite*>(View.m_pSiteManager->m_pLastSite.Get()));
    ASSERT_TRUE(Ambient);
    // Asks as a control would: a property read with no arguments.
    const auto Ask = [&](DISPID Property, FVariant& Value)
    {
        DISPPARAMS None{};
        return Ambient->Invoke(Property, IID_NULL, 0, DISPATCH_PROPERTYGET, &None, Value.Put(), nullptr, nullptr);
    };
    FVariant Value;
    ASSERT_EQ(Ask(DISPID_AMBIENT_USERAGENT, Value), S_OK);
    EXPECT_EQ(Value.ToAnsi(), "CHtmlViewEx 1.0");
    ASSERT_EQ(Ask(DISPID_AMBIENT_DLCONTROL, Value), S_OK);
    EXPECT_EQ(Value.Type(), VT_I4);
    EXPECT_EQ(V_I4(Value.Get()), DLCTL_DLIMAGES);
    // The raw value is checked: true is answered as 1, not as VARIANT_TRUE, which is -1. Code
    // comparing it with VARIANT_TRUE would take it for false.
    ASSERT_EQ(Ask(-5502, Value), S_OK);
    EXPECT_EQ(Value.Type(), VT_BOOL);
    EXPECT_EQ(V_BOOL(Value.Get()), 1);
    ASSERT_EQ(Ask(-5501, Value), S_OK);
    EXPECT_EQ(V_BOOL(Value.Get()), 0);
    ASSERT_EQ(Ask(DISPID_AMBIENT_USERMODE, Value), S_OK);
    EXPECT_EQ(V_BOOL(Value.Get()), 1);
    // A property that is not provided must fail with this code, so that the control can tell "not
    // provided" from a value.
    EXPECT_EQ(Ask(DISPID_AMBIENT_BACKCOLOR, Value), DISP_E_MEMBERNOTFOUND);
}

TEST_F(HtmlViewTest, ThePatchViewIsSilentBorderlessAndDeafToRightClicks)
{
    FRecordingPatchView View;
    CreateView(View);
    View.OnInitialUpdate();
    EXPECT_EQ(View.m_bSilent, TRUE);
    EXPECT_NE(View.GetSilent(), FALSE);
    EXPECT_EQ(View.GetHostFlags(),
              DWORD{DOCHOSTUIFLAG_SCROLL_NO | DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_OPENNEWWIN});

    struct FCase
    {
        UINT Message;
        WPARAM Key;
        BOOL bSwallowed;
    };
    // The key for the context menu is swallowed when pressed, not when released, and the letter
    // key shows that other keys still reach the page.
    const FCase Cases[] = {
        {WM_CONTEXTMENU, 0, TRUE},  {WM_RBUTTONDOWN, 0, TRUE}, {WM_RBUTTONDBLCLK, 0, TRUE}, {WM_KEYDOWN, VK_APPS, TRUE},
        {WM_KEYUP, VK_APPS, FALSE}, {WM_KEYDOWN, 'A', FALSE},  {WM_LBUTTONDOWN, 0, FALSE},
    };
    for (const FCase& Case : Cases)
    {
        // Addressed to the control's window, where real mouse and key input would go. TRUE from
        // PreTranslateMessage keeps a message from being dispatched.
        MSG Message{View.m_wndControl.GetSafeHwnd(), Case.Message, Case.Key, 0, 0, {}};
        EXPECT_EQ(View.PreTranslateMessage(&Message), Case.bSwallowed) << Case.Message << " " << Case.Key;
    }
}

TEST_F(HtmlViewTest, ThePatchViewFollowsTheEventsOfEachDocument)
{
    FRecordingPatchView View;
    CreateView(View);
    UseFakePage(View);
    ASSERT_TRUE(RaiseDocumentComplete(View, "http://host/one"));
    // A cookie other than 0 means that the view is connected to the document's events; 0 means
    // that it is not.
    EXPECT_EQ(View.m_dwEventCookie, FFakeConnectionPoint::Cookie);
    EXPECT_EQ(Document.Events.Sink, static_cast<IUnknown*>(View.GetIDispatch()));
    // A document loaded again connects anew.
    ASSERT_TRUE(RaiseDocumentComplete(View, "http://host/one"));
    // The old connection is undone before the new one replaces its cookie; otherwise it could no
    // longer be ended. After two loads that makes two connects and one disconnect.
    EXPECT_EQ(Document.Events.Advises, 2);
    EXPECT_EQ(Document.Events.Unadvises, 1);

    FBeforeNavigate Leaving("http://host/two");
    // The view lets go when it starts to leave, before the next document exists, so no sink stays
    // behind on a page that is being torn down.
    ASSERT_TRUE(Leaving.Raise(View));
    EXPECT_EQ(View.m_dwEventCookie, 0u);
    EXPECT_EQ(Document.Events.Unadvises, 2);
    EXPECT_EQ(Document.Events.Sink, nullptr);

    // A page without a document connects nothing.
    Browser.Document = nullptr;
    ASSERT_TRUE(RaiseDocumentComplete(View, "http://host/none"));
    EXPECT_EQ(View.m_dwEventCookie, 0u);
    View.DestroyWindow();
    // A connection or document pointer kept past the window would show here as a count above 1.
    EXPECT_EQ(Document.References, 1);
    EXPECT_EQ(Document.Events.References, 1);
}

TEST_F(HtmlViewTest, ViewsAreMadeByTheirRuntimeClasses)
{
    // CreateObject hands back the base type with ownership, so the cast checks that the class
    // really made is the derived one.
    const std::unique_ptr<CWnd> Made = CPatchHtmlView::RuntimeClass.CreateObject();
    auto* View = dynamic_cast<CPatchHtmlView*>(Made.get());
    ASSERT_NE(View, nullptr);
    EXPECT_TRUE(View->IsKindOf(&CHtmlViewEx::RuntimeClass));
    // The relation holds in one direction: a patch view is a CHtmlViewEx, but a plain CHtmlViewEx
    // is no patch view.
    EXPECT_FALSE(CHtmlViewEx().IsKindOf(&CPatchHtmlView::RuntimeClass));
    EXPECT_EQ(View->m_strUserAgent, "CHtmlViewEx 1.0");
    EXPECT_EQ(View->m_nFontSize, -1);
}

TEST_F(HtmlViewTest, EachViewKeepsTheSiteManagerItInstalled)
{
    FRecordingView First;
    CreateView(First);
    FRecordingView Second;
    CreateView(Second);
    // Creating the second view must not disturb the first: it installs a manager of its own, and
    // the first keeps the one that holds its site.
    ASSERT_NE(First.m_pSiteManager, Second.m_pSiteManager);
    EXPECT_EQ(First.m_pSiteManager->m_pLastSite->GetView(), &First);
    EXPECT_EQ(Second.m_pSiteManager->m_pLastSite->GetView(), &Second);
    EXPECT_EQ(&GetControlContainerManager(), Second.m_pSiteManager.get());

    // A plain wrapper in any window now gets its site from the last view's manager.
    CExplorer Explorer;
    // Has to follow the checks above: it makes Explorer's site the last one in the second view's
    // manager, where the view's own site was before.
    ASSERT_TRUE(Explorer.Create(nullptr, "Explorer", WS_CHILD, RECT{0, 0, 100, 100}, &Frame, 1000, nullptr));
    EXPECT_NE(Explorer.GetControlUnknown(), nullptr);
    EXPECT_EQ(Second.m_pSiteManager->m_pLastSite.Get(), Explorer.GetControlSite());
    EXPECT_TRUE(IsEqualCLSID(CExplorer::GetClsid(), BrowserControlClass));
    FVariant Text = FVariant::FromAnsi("status");
    FEventArguments Arguments({*Text.Get()});
    EXPECT_TRUE(Explorer.OnControlEvent(1000, DISPID_STATUSTEXTCHANGE, Arguments.Params()));
    // The same event under an id that is not Explorer's own is refused.
    EXPECT_FALSE(Explorer.OnControlEvent(1002, DISPID_STATUSTEXTCHANGE, Arguments.Params()));
}

TEST_F(HtmlViewTest, NavigationCarriesItsPostedBytesTargetAndHeaders)
{
    FRecordingView View;
    UseFakePage(View);
    // The array is 12 bytes long: "user=a" has 6, then come a zero, "rest" with 4 and the closing
    // zero.
    const char Form[] = "user=a\0rest";
    EXPECT_EQ(View.Navigate("http://host/login", 4, "main", "X-A: 1", Form, 0), S_OK);
    // A posted length of 0 takes the data up to its end as text.
    EXPECT_EQ(Browser.Posted, (std::vector<std::uint8_t>{'u', 's', 'e', 'r', '=', 'a'}));
    EXPECT_EQ(Browser.Flags, 4);
    EXPECT_EQ(Browser.Target, "main");
    EXPECT_EQ(Browser.Headers, "X-A: 1");

    // With a length given the data counts as bytes, so all 12 are posted, zeros included.
    EXPECT_EQ(View.Navigate2("http://host/login", 0, nullptr, nullptr, Form, sizeof(Form)), S_OK);
    EXPECT_EQ(Browser.Posted.size(), sizeof(Form));
    EXPECT_EQ(View.Navigate2("http://host/bytes", 0, CByteArray{0, 1, 2}), S_OK);
    EXPECT_EQ(Browser.Posted, (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_EQ(View.Navigate2("http://host/plain"), S_OK);
    // The posts before this one must not carry over: a navigation without data posts none.
    EXPECT_FALSE(Browser.bPosted);

    View.NavigateInTheaterMode("http://host/full");
    EXPECT_TRUE(Browser.bTheaterMode);
    EXPECT_EQ(Browser.Navigated.back(), "http://host/full");

    // An item-id list of one item of 4 bytes (its size field and two bytes), then the empty end.
    const std::uint8_t Items[] = {4, 0, 'x', 'y', 0, 0};
    EXPECT_EQ(View.Navigate2(reinterpret_cast<const ITEMIDLIST*>(Items)), S_OK);
    EXPECT_EQ(Browser.Navigated.back(), "<item list>");
    EXPECT_FALSE(Browser.bPosted);

    // Without a browser the call reports an error instead of reaching through a null pointer.
    View.m_pWebBrowser.Reset();
    EXPECT_EQ(View.Navigate("http://host/"), E_NOINTERFACE);
    EXPECT_EQ(Browser.References, 1);
}

TEST_F(HtmlViewTest, ForwardersReturnTheControlsAnswers)
{
    FRecordingView View;
    EXPECT_EQ(View.GetLeft(), 0);
    EXPECT_EQ(View.GetLocationURL(), "");
    EXPECT_FALSE(View.GetApplication());
    UseFakePage(View);
    EXPECT_EQ(View.GetLeft(), 17);
    // The control's VARIANT_TRUE comes through as -1, so callers should test for nonzero rather
    // than compare with TRUE.
    EXPECT_EQ(View.GetBusy(), -1);
    EXPECT_EQ(View.GetLocationURL(), "http://host/page");
    EXPECT_EQ(View.GetReadyState(), READYSTATE_INTERACTIVE);
    {
        // Three references: the fixture's own, the view's and this pointer's. The inner block
        // gives the last one back before the final count.
        const TComPtr<IDispatch> Application = View.GetApplication();
        EXPECT_EQ(Application.Get(), static_cast<IDispatch*>(&Browser));
        EXPECT_EQ(Browser.References, 3);
    }
    // A call the control fails gives the empty answer.
    EXPECT_EQ(View.GetTop(), 0);
    EXPECT_EQ(View.GetFullName(), "");
    EXPECT_FALSE(View.GetContainer());
    View.m_pWebBrowser.Reset();
    EXPECT_EQ(Browser.References, 1);
}

TEST_F(HtmlViewTest, PropertiesAreKeptByTheControl)
{
    FRecordingView View;
    UseFakePage(View);
    // The temporary variant lives until the end of this statement, long enough for the call but no
    // longer.
    View.PutProperty("Vantor.Key", *FVariant::FromAnsi("value").Get());
    std::string Text = "unchanged";
    EXPECT_TRUE(View.GetProperty("Vantor.Key", Text));
    EXPECT_EQ(Text, "value");
    EXPECT_FALSE(View.GetProperty("Other.Key", Text));
    EXPECT_EQ(Text, "value");
    // Dropped before the window is created, so that the second half runs against the real control
    // and not the fake.
    View.m_pWebBrowser.Reset();

    // The control here keeps no properties: a failed read leaves the text as it was.
    CreateView(View);
    View.PutProperty("Vantor.Key", *FVariant::FromAnsi("value").Get());
    Text = "unchanged";
    // Both outcomes are accepted, but a failed read must leave the text alone and give an empty
    // variant.
    if (View.GetProperty("Vantor.Key", Text))
    {
        EXPECT_EQ(Text, "value");
    }
    else
    {
        EXPECT_EQ(Text, "unchanged");
        EXPECT_EQ(View.GetPropertyValue("Vantor.Key").Type(), VT_EMPTY);
    }
}

TEST_F(HtmlViewTest, AControlThatCannotBeMadeLeavesNothingBehind)
{
    CControlWnd Wrapper;
    // A made-up class id that is expected not to be registered, so making the control fails and
    // the wrapper must end up without window or site.
    constexpr CLSID NoSuchClass = {0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_FALSE(Wrapper.CreateControl(NoSuchClass, "None", WS_CHILD, RECT{0, 0, 10, 10}, &Frame, 5));
    EXPECT_EQ(Wrapper.GetSafeHwnd(), nullptr);
    EXPECT_EQ(Wrapper.GetControlSite(), nullptr);
    EXPECT_FALSE(Wrapper.CreateControl(BrowserControlClass, "None", WS_CHILD, RECT{0, 0, 10, 10}, nullptr, 5));

    FRecordingView View;
    // Fails one step earlier than the control: with no window for the view there is nothing to
    // host a browser in.
    EXPECT_FALSE(View.Create("NoSuchWindowClass", "Page", WS_CHILD, FrameRect, &Frame, 1, nullptr));
    EXPECT_EQ(View.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(View.m_pWebBrowser);
}
