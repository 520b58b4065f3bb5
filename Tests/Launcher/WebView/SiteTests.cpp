// The web view's site, asked through its interfaces as the browser control would ask it.
#include "FakePage.h"
#include "RecordingView.h"
#include "WebViewTestSupport.h"

#include "Launcher/WebView/AnsiText.h"
#include "Launcher/WebView/HtmlViewExOccManager.h"

#include <gtest/gtest.h>

using namespace Launcher;
using namespace Launcher::Tests;

namespace
{
class SiteTest : public FWebViewTest
{
protected:
    void SetUp() override
    {
        FWebViewTest::SetUp();
        // The view's window alone: the site is made here, not by a control.
        ASSERT_TRUE(View.CFormView::Create(nullptr, "View", WS_CHILD, FrameRect, &Frame, 1, &Context));
        View.m_pSiteManager = std::make_shared<CHtmlViewExOccManager>();
        Site = View.m_pSiteManager->CreateSite(&View);
        ASSERT_TRUE(Site);
        ASSERT_EQ(static_cast<COleControlSite*>(View.m_pSiteManager->m_pLastSite.Get()), Site.Get());
        Handler = QueryAs<IDocHostUIHandler>(static_cast<IOleClientSite*>(Site.Get()));
        ShowUI = QueryAs<IDocHostShowUI>(static_cast<IOleClientSite*>(Site.Get()));
        ASSERT_TRUE(Handler);
        ASSERT_TRUE(ShowUI);
    }
    void TearDown() override
    {
        Handler.Reset();
        ShowUI.Reset();
        Site.Reset();
        FWebViewTest::TearDown();
    }

    CDocument Document;
    FCreateContext Context{&Document};
    FRecordingView View;
    TComPtr<COleControlSite> Site;
    TComPtr<IDocHostUIHandler> Handler;
    TComPtr<IDocHostShowUI> ShowUI;
    wchar_t Text[5] = L"Text";
    wchar_t Caption[8] = L"Caption";
    wchar_t HelpFile[9] = L"help.hlp";
};
} // namespace

TEST_F(SiteTest, WithNoSettingsTheControlShowsItsOwnUserInterface)
{
    POINT At{12, 34};
    EXPECT_EQ(Handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &At, nullptr, nullptr), E_NOTIMPL);
    LRESULT Result = 0;
    EXPECT_EQ(ShowUI->ShowMessage(nullptr, Text, Caption, MB_OK, HelpFile, 0, &Result), S_FALSE);
    EXPECT_EQ(ShowUI->ShowHelp(nullptr, HelpFile, HELP_CONTEXT, 0, At, nullptr), S_FALSE);
    DOCHOSTUIINFO Info{};
    Info.cbSize = sizeof(Info);
    Info.pchHostCss = nullptr;
    EXPECT_EQ(Handler->GetHostInfo(&Info), S_OK);
    EXPECT_EQ(Info.dwFlags, 0u);
    EXPECT_EQ(Info.dwDoubleClick, 0u);
    EXPECT_EQ(Info.cbSize, sizeof(Info));
    EXPECT_EQ(Handler->TranslateAccelerator(nullptr, nullptr, 0), S_FALSE);
    // The control keeps its own drop target, and the out argument holds no stale pointer.
    IDropTarget* DropTarget = reinterpret_cast<IDropTarget*>(1);
    EXPECT_EQ(Handler->GetDropTarget(nullptr, &DropTarget), E_NOTIMPL);
    EXPECT_EQ(DropTarget, nullptr);
    EXPECT_TRUE(View.Calls.empty());
    EXPECT_TRUE(View.Messages.empty());
}

TEST_F(SiteTest, HandledRequestsGoToTheView)
{
    View.SetHandleContextMenu(TRUE);
    POINT At{12, 34};
    EXPECT_EQ(Handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &At, nullptr, nullptr), S_OK);
    ASSERT_EQ(View.Messages.size(), 1u);
    EXPECT_EQ(LOWORD(View.ContextMenuPoint), 12);
    EXPECT_EQ(HIWORD(View.ContextMenuPoint), 34);

    View.SetContextMenuToView(TRUE);
    EXPECT_EQ(Handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &At, nullptr, nullptr), S_OK);
    View.SetHandleHelp(TRUE);
    EXPECT_EQ(ShowUI->ShowHelp(nullptr, HelpFile, HELP_CONTEXT, 0, At, nullptr), S_OK);
    View.SetHandleMessage(TRUE);
    LRESULT Result = 0;
    EXPECT_EQ(ShowUI->ShowMessage(nullptr, Text, Caption, MB_OK, nullptr, 0, &Result), S_OK);
    EXPECT_EQ(Result, IDRETRY);
    const std::vector<std::string> Expected{"ShowContextMenu 0 12,34", "ShowHelp help.hlp 1",
                                            "ShowMessage Text Caption"};
    EXPECT_EQ(View.Calls, Expected);
    EXPECT_EQ(View.Messages.size(), 1u);

    // A site whose view is gone still keeps the control from acting.
    Site->DetachContainer();
    EXPECT_EQ(Handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &At, nullptr, nullptr), S_OK);
    EXPECT_EQ(ShowUI->ShowMessage(nullptr, Text, Caption, MB_OK, nullptr, 0, &Result), S_OK);
    EXPECT_EQ(Result, 0) << "the answer of a box that was not shown";
    EXPECT_EQ(View.Calls.size(), 3u);
}

TEST_F(SiteTest, HostFlagsAndDoubleClickReachTheControl)
{
    View.SetHostFlags(DOCHOSTUIFLAG_DIALOG | DOCHOSTUIFLAG_FLAT_SCROLLBAR);
    View.SetDoubleClick(DOCHOSTUIDBLCLK_SHOWCODE);
    EXPECT_EQ(View.SetOpenNewWin(TRUE),
              DWORD{DOCHOSTUIFLAG_DIALOG | DOCHOSTUIFLAG_FLAT_SCROLLBAR | DOCHOSTUIFLAG_OPENNEWWIN});
    View.SetScrollNo(TRUE);
    EXPECT_EQ(View.SetDialog(FALSE),
              DWORD{DOCHOSTUIFLAG_FLAT_SCROLLBAR | DOCHOSTUIFLAG_OPENNEWWIN | DOCHOSTUIFLAG_SCROLL_NO});
    View.SetNo3DBorder(FALSE);
    EXPECT_NE(View.IsScrollNo(), 0u);
    EXPECT_EQ(View.IsDialog(), 0u);
    DOCHOSTUIINFO Info{};
    EXPECT_EQ(Handler->GetHostInfo(&Info), S_OK);
    EXPECT_EQ(Info.dwFlags, View.GetHostFlags());
    EXPECT_EQ(Info.dwDoubleClick, DWORD{DOCHOSTUIDBLCLK_SHOWCODE});

    // Before there is a site the accessors keep nothing.
    CHtmlViewEx Bare;
    Bare.SetHostFlags(DOCHOSTUIFLAG_DIALOG);
    EXPECT_EQ(Bare.GetHostFlags(), 0u);
    EXPECT_EQ(Bare.SetDialog(TRUE), 0u);
}

TEST_F(SiteTest, OptionKeyPathIsAllocatedForTheControl)
{
    LPOLESTR Key = nullptr;
    ASSERT_EQ(Handler->GetOptionKeyPath(&Key, 0), S_OK);
    ASSERT_NE(Key, nullptr);
    EXPECT_EQ(ToAnsi(Key), "Software\\Orvane\\VantorLauncher\\WebBrowser");
    ::CoTaskMemFree(Key);
}

TEST_F(SiteTest, TheExternalObjectIsTheDocumentsAutomationObject)
{
    IDispatch* External = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(Handler->GetExternal(&External), E_PENDING);
    EXPECT_EQ(External, nullptr);

    FFakeCollection Automation;
    Document.SetAutomationObject(&Automation);
    EXPECT_EQ(Handler->GetExternal(&External), S_OK);
    EXPECT_EQ(External, static_cast<IDispatch*>(&Automation));
    EXPECT_EQ(Automation.References, 3);
    External->Release();
    Document.SetAutomationObject(nullptr);
    EXPECT_EQ(Automation.References, 1);
}

TEST_F(SiteTest, TheInterfacesShareTheSitesCount)
{
    TComPtr<IOleClientSite> Client = Handler.As<IOleClientSite>();
    ASSERT_TRUE(Client);
    EXPECT_EQ(Client.Get(), static_cast<IOleClientSite*>(Site.Get()));
    EXPECT_TRUE(ShowUI.As<IDocHostUIHandler>());
    EXPECT_TRUE(Handler.As<IOleInPlaceSite>());
    // Manager, test, two interfaces and the client site: five references on one count.
    EXPECT_EQ(Site->AddRef(), 6u);
    Site->Release();
}
