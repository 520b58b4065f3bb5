// The page element operations and the URL readers, on a fake page behind a fake browser.
#include "FakePage.h"

#include "Launcher/WebView/HtmlViewEx.h"
#include "Launcher/WebView/PageObjects.h"
#include "Launcher/WebView/UrlText.h"

#include <gtest/gtest.h>

using namespace Launcher;
using namespace Launcher::Tests;

namespace
{
class ElementTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Browser.Document = static_cast<FStubHTMLDocument2*>(&Document);
        View.m_pWebBrowser = TComPtr<IWebBrowser2>(&Browser);
    }
    void TearDown() override
    {
        View.m_pWebBrowser.Reset();
        EXPECT_EQ(Browser.References, 1);
        EXPECT_EQ(Document.References, 1);
        EXPECT_EQ(Document.All.References, 1);
        EXPECT_EQ(Document.Window.References, 1);
        EXPECT_EQ(Document.Window.Factory.References, 1);
        for (const FFakeElement* Element : Document.All.Elements)
        {
            EXPECT_EQ(Element->References, 1) << Element->Name;
            EXPECT_EQ(Element->OverReleases, 0) << Element->Name;
        }
    }

    FFakeElement& Add(EElementKind Kind, const char* Name, const char* Value = "")
    {
        return Document.Add(std::make_unique<FFakeElement>(Kind, Name, Value));
    }
    static IDispatch* AsDispatch(FFakeElement& Element) { return static_cast<FStubHTMLElement*>(&Element); }

    FFakeDocument Document;
    FFakeBrowser Browser;
    CHtmlViewEx View;
};
} // namespace

TEST_F(ElementTest, FindersReachTheFirstElementOfTheirKind)
{
    FFakeElement& Division = Add(EElementKind::Division, "user");
    FFakeElement& Input = Add(EElementKind::Input, "user");
    FFakeElement& Select = Add(EElementKind::Select, "server");
    FFakeElement& Button = Add(EElementKind::Button, "go");
    FFakeElement& Area = Add(EElementKind::TextArea, "notes");
    FFakeElement& Form = Add(EElementKind::Form, "login");
    FFakeElement& Link = Add(EElementKind::Link, "");
    Link.Href = "style.css";
    Division.Id = "banner";

    EXPECT_EQ(View.FindInputByName("user").Get(), AsDispatch(Input));
    EXPECT_EQ(View.FindSelectByName("server").Get(), AsDispatch(Select));
    EXPECT_EQ(View.FindButtonByName("go").Get(), AsDispatch(Button));
    EXPECT_EQ(View.FindTextAreaByName("notes").Get(), AsDispatch(Area));
    EXPECT_EQ(View.FindFormByName("login").Get(), AsDispatch(Form));
    EXPECT_EQ(View.FindLinkByHref("style.css").Get(), AsDispatch(Link));
    EXPECT_EQ(View.FindElementById("banner").Get(), AsDispatch(Division));

    // The wrong kind, a different case, a null text, and no view.
    EXPECT_FALSE(View.FindSelectByName("user"));
    EXPECT_FALSE(View.FindInputByName("User"));
    EXPECT_FALSE(View.FindInputByName(nullptr));
    EXPECT_FALSE(FindInputByName(nullptr, "user"));
    EXPECT_EQ(FindFormByName(&View, "login").Get(), AsDispatch(Form));
}

TEST_F(ElementTest, ValuesReachOnlyTheFirstOfTwoInputsOfOneName)
{
    FFakeElement& First = Add(EElementKind::Input, "choice", "first");
    FFakeElement& Second = Add(EElementKind::Input, "choice", "second");
    EXPECT_EQ(View.GetInputValue("choice"), "first");
    EXPECT_TRUE(View.SetInputValue("choice", "new"));
    EXPECT_EQ(First.Value, "new");
    EXPECT_EQ(Second.Value, "second");

    EXPECT_TRUE(View.MarkInputInGroup("choice", 1));
    EXPECT_EQ(First.Value, "0");
    EXPECT_EQ(Second.Value, "1");
    EXPECT_FALSE(View.MarkInputInGroup("choice", 2));
    EXPECT_EQ(First.Value, "0");
    EXPECT_EQ(Second.Value, "0");

    First.bRefuseValue = true;
    EXPECT_FALSE(View.SetInputValue("choice", "refused"));
    EXPECT_EQ(First.Value, "0");
    EXPECT_EQ(View.GetInputValue("choice"), "");
    EXPECT_EQ(View.GetInputValue("nothing"), "");
    EXPECT_FALSE(View.SetInputValue("nothing", "x"));
}

TEST_F(ElementTest, AnElementThatCannotBeHadIsSkipped)
{
    Add(EElementKind::Input, "name", "hidden");
    FFakeElement& Visible = Add(EElementKind::Input, "name", "visible");
    Document.All.Missing = {0};
    EXPECT_EQ(View.FindInputByName("name").Get(), AsDispatch(Visible));
    FFakeElement& Button = Add(EElementKind::Button, "send", "Send");
    EXPECT_TRUE(View.SetButtonValue("send", "Sent"));
    EXPECT_EQ(Button.Value, "Sent");
    EXPECT_FALSE(View.SetButtonValue("name", "x"));
}

TEST_F(ElementTest, SelectionListsAreRefilled)
{
    FFakeElement& Select = Add(EElementKind::Select, "server");
    EXPECT_TRUE(View.AddSelectOption("server", "One", "1", FALSE, FALSE, 0));
    EXPECT_TRUE(View.AddSelectOption("server", "Two", "2", TRUE, FALSE, 1));
    EXPECT_TRUE(View.AddSelectOption("server", "Zero", "0", FALSE, TRUE, 0));
    ASSERT_EQ(Select.Options.size(), 3u);
    EXPECT_EQ(Select.Options[0]->Text, "Zero");
    EXPECT_EQ(Select.Options[0]->DefaultSelected, 1);
    EXPECT_EQ(Select.Options[0]->Selected, 0);
    EXPECT_EQ(Select.Options[1]->Value, "1");
    EXPECT_EQ(Select.Options[2]->Text, "Two");
    EXPECT_EQ(Select.Options[2]->Selected, 1);
    EXPECT_EQ(Select.Options[2]->DefaultSelected, 0);

    // An option the page will not make, or the list will not take, is no success.
    Document.Window.Factory.bRefuse = true;
    EXPECT_FALSE(View.AddSelectOption("server", "x", "x", FALSE, FALSE, 0));
    Document.Window.Factory.bRefuse = false;
    Select.bRefuseValue = true;
    EXPECT_FALSE(View.AddSelectOption("server", "x", "x", FALSE, FALSE, 0));
    Select.bRefuseValue = false;
    EXPECT_EQ(Select.Options.size(), 3u);

    EXPECT_TRUE(View.ClearSelectOptions("server"));
    EXPECT_TRUE(Select.Options.empty());
    EXPECT_FALSE(View.ClearSelectOptions("nothing"));
    EXPECT_FALSE(View.AddSelectOption("nothing", "x", "x", FALSE, FALSE, 0));
    Document.Window.bNoFactory = true;
    EXPECT_FALSE(View.GetOptionFactory());
    EXPECT_FALSE(View.AddSelectOption("server", "x", "x", FALSE, FALSE, 0));
    EXPECT_TRUE(Select.Options.empty());
    for (const auto& Option : Document.Window.Factory.Made)
    {
        EXPECT_EQ(Option->References, 1);
    }
}

TEST_F(ElementTest, FormsAreSubmitted)
{
    FFakeElement& Form = Add(EElementKind::Form, "login");
    EXPECT_TRUE(View.SubmitForm("login"));
    EXPECT_EQ(Form.Submits, 1);
    EXPECT_FALSE(View.SubmitForm("other"));
}

TEST_F(ElementTest, APageWithoutDocumentGivesTheFailureResults)
{
    Add(EElementKind::Input, "user", "x");
    Browser.Document = nullptr;
    EXPECT_FALSE(View.FindInputByName("user"));
    EXPECT_FALSE(View.SetInputValue("user", "y"));
    EXPECT_EQ(View.GetInputValue("user"), "");
    EXPECT_FALSE(View.MarkInputInGroup("user", 0));
    EXPECT_FALSE(View.GetOptionFactory());
    CHtmlViewEx NoControl;
    EXPECT_FALSE(NoControl.FindElementById("user"));
    EXPECT_FALSE(NoControl.SubmitForm("user"));
}

TEST_F(ElementTest, BrowserAndWindowOfAPageObject)
{
    FFakeElement& Element = Add(EElementKind::Division, "");
    FFakeWindow Top;
    Top.Browser = &Browser;
    IUnknown* ElementObject = AsDispatch(Element);

    EXPECT_EQ(GetWindowOfObject(TComPtr<IUnknown>(ElementObject)).Get(), static_cast<IHTMLWindow2*>(&Document.Window));
    EXPECT_FALSE(GetTopBrowserOfObject(TComPtr<IUnknown>(ElementObject)));
    Document.Window.Top = &Top;
    EXPECT_EQ(GetTopBrowserOfObject(TComPtr<IUnknown>(ElementObject)).Get(), static_cast<IWebBrowser2*>(&Browser));
    EXPECT_FALSE(GetBrowserOfObject(TComPtr<IUnknown>(static_cast<FStubHTMLWindow2*>(&Document.Window))));
    EXPECT_FALSE(GetBrowserOfObject(TComPtr<IUnknown>()));
    EXPECT_EQ(Top.References, 1);
}

namespace
{
class FFakeEvent final : public TFakeObject<FStubHTMLEventObj>
{
public:
    IHTMLElement* Source = nullptr;
    HRESULT STDMETHODCALLTYPE get_srcElement(IHTMLElement** Out) override
    {
        *Out = Source;
        if (Source)
        {
            Source->AddRef();
        }
        return S_OK;
    }
};
} // namespace

TEST_F(ElementTest, TheClickedLinkIsTheNearestAnchorAbove)
{
    FFakeElement& Anchor = Add(EElementKind::Anchor, "");
    Anchor.Href = "app:start";
    FFakeElement& Inner = Add(EElementKind::Division, "");
    FFakeElement& Outside = Add(EElementKind::Division, "");
    Inner.Parent = &Anchor;
    FFakeEvent Event;
    Event.Source = static_cast<FStubHTMLElement*>(&Inner);
    EXPECT_EQ(FindClickedLinkHref(&Event), "app:start");
    Event.Source = static_cast<FStubHTMLElement*>(&Outside);
    EXPECT_EQ(FindClickedLinkHref(&Event), "");
    EXPECT_EQ(FindClickedLinkHref(nullptr), "");
    EXPECT_EQ(Event.References, 1);
}

TEST(UrlTextTest, ReadsParameters)
{
    struct FCase
    {
        const char* Url;
        const char* Name;
        const char* Value;
    };
    const FCase Cases[] = {
        {"http://host/page?userid=7&id=9", "id", "7"}, {"http://host/page?a=1&b=x+y%41", "b", "x yA"},
        {"http://host/page?q=a%20b+c", "q", "a b c"},  {"http://host/page?flag", "flag", ""},
        {"http://host/page?a=1", "missing", ""},       {"http://host/page?a=1", nullptr, ""},
        {"http://host/page?a=50%", "a", "50%"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(GetUrlParameter(Case.Url, Case.Name), Case.Value) << Case.Url;
    }
}

TEST(UrlTextTest, DecodesEscapes)
{
    EXPECT_EQ(DecodeUrlText("a%20b%41"), "a bA");
    EXPECT_EQ(DecodeUrlText("%4Gz"), "\x04z");
    EXPECT_EQ(DecodeUrlText("x%GGy"), std::string("x\0y", 3));
    EXPECT_EQ(DecodeUrlText("%"), "%");
    EXPECT_EQ(DecodeUrlText("%4"), "\x04");
    EXPECT_EQ(HexEscapeToChar("%7e"), '~');
    EXPECT_EQ(HexEscapeToChar("%"), '\0');
    // Alone, an escape is read as far as its digits go; past the largest 32-bit number it is that one.
    EXPECT_EQ(HexEscapeToChar("%4142"), 'B');
    EXPECT_EQ(HexEscapeToChar("%7FFFFFFF"), '\xFF');
    EXPECT_EQ(HexEscapeToChar("%123456780"), '\xFF');
}
