// Page script calls against the system's script engine behind a fake document, and the script reader.
#include "Launcher/WebView/JScript.h"

#include "FakePage.h"
#include "ScriptEngine.h"
#include "WebViewTestSupport.h"

#include "Launcher/WebView/AnsiText.h"
#include "Launcher/WebView/Variant.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Launcher;
using namespace Launcher::Tests;

namespace
{
// The functions are built to show mistakes: join puts bars between its arguments so that a wrong
// order or a missing one is visible, five uses the longest argument list, and fail throws.
const std::wstring PageScript = L"function join(a, b, c) { return a + '|' + b + '|' + c; }\n"
                                L"function none() { return 'none'; }\n"
                                L"function five(a, b, c, d, e) { return a + b + c + d + e; }\n"
                                L"function fail() { throw new Error('broken'); }\n";

// Each test gets a fresh engine with PageScript loaded. Tests hand the engine's script object to
// the fake Document, attach a JScript to that document and call through it, so the path from
// document to script function is exercised without a browser.
class JScriptTest : public FWebViewTest
{
protected:
    void SetUp() override
    {
        FWebViewTest::SetUp();
        // Comes after the base SetUp because the engine is a COM object and needs the apartment of
        // this thread.
        Engine = std::make_unique<FScriptEngine>(PageScript);
        ASSERT_NE(Engine->Dispatch(), nullptr);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the engine's COM objects must be released before the base class
        // ends the apartment.
        Engine.reset();
        FWebViewTest::TearDown();
    }

    // Made once the apartment is.
    std::unique_ptr<FScriptEngine> Engine;
    FFakeDocument Document;
};

// A result of another type gives a fixed text, so a comparison fails readably instead of reading a
// union member that is not a text.
std::string ResultText(const FVariant& Result)
{
    return Result.Type() == VT_BSTR ? ToAnsi(V_BSTR(Result.Get())) : std::string("<not a text>");
}
} // namespace

TEST_F(JScriptTest, CallsThePageFunctionWithItsArgumentsInOrder)
{
    Document.Script = Engine->Dispatch();
    {
        // The inner block ends Script before the reference counts are checked; while attached it
        // holds a reference to the document.
        JScript Script;
        ASSERT_TRUE(Script.AttachDocument(static_cast<FStubHTMLDocument2*>(&Document)));
        FVariant Result;
        // Automation takes arguments last first, so "a|b|c" shows that the call turned them round.
        // The result pointer follows the texts and is not passed to the script.
        ASSERT_TRUE(Script.CallScriptFunction("join", "a", "b", "c", Result.Put()));
        EXPECT_EQ(ResultText(Result), "a|b|c");
        ASSERT_TRUE(Script.CallScriptFunction("five", "1", "2", "3", "4", "5", Result.Put()));
        EXPECT_EQ(ResultText(Result), "12345");
        ASSERT_TRUE(Script.CallScriptFunction("none", Result.Put()));
        EXPECT_EQ(ResultText(Result), "none");
        // Without a result pointer the answer is dropped.
        EXPECT_TRUE(Script.CallScriptFunction("join", CStringArray{"x", "y", "z"}));
        EXPECT_TRUE(Script.GetLastError().empty());
    }
    EXPECT_EQ(Document.References, 1);
    // The count alone could hide an extra release made up for elsewhere, so that is checked
    // separately.
    EXPECT_EQ(Document.OverReleases, 0);
}

TEST_F(JScriptTest, AnUnknownFunctionFailsWithTheSystemsText)
{
    Document.Script = Engine->Dispatch();
    JScript Script;
    ASSERT_TRUE(Script.AttachDocument(static_cast<FStubHTMLDocument2*>(&Document)));
    EXPECT_FALSE(Script.CallScriptFunction("missing", "a"));
    // The expected text is asked of the system too, so the test does not depend on the language of
    // the machine.
    EXPECT_EQ(Script.GetLastError(), "JSCall Error:\n" + DescribeError(DISP_E_UNKNOWNNAME));
}

TEST_F(JScriptTest, AFunctionThatThrowsFailsWithTheSystemsTextAndLeavesTheResult)
{
    Document.Script = Engine->Dispatch();
    JScript Script;
    ASSERT_TRUE(Script.AttachDocument(static_cast<FStubHTMLDocument2*>(&Document)));
    // Filled with 5 beforehand and passed with Get, so that a failing call which clears or
    // overwrites the caller's result would be noticed.
    FVariant Result = FVariant::FromLong(5);
    EXPECT_FALSE(Script.CallScriptFunction("fail", "a", Result.Get()));
    EXPECT_EQ(Script.GetLastError(), "JSCall Error:\n" + DescribeError(DISP_E_EXCEPTION));
    LONG Kept = 0;
    EXPECT_TRUE(Result.ToLong(Kept));
    EXPECT_EQ(Kept, 5);
}

TEST_F(JScriptTest, FailuresLeaveTheirReason)
{
    // One object goes through all the states: never attached, refused twice, then attached to a
    // document without a script object. The stored reason has to change with the failure.
    JScript Script;
    EXPECT_FALSE(Script.AttachDocument(nullptr));
    EXPECT_EQ(Script.GetLastError(), "JSCall Error:\nNULL pointer");

    TComPtr<IDispatch> Object;
    EXPECT_FALSE(Script.GetScriptObject(Object));
    EXPECT_EQ(Script.GetLastError(), "JSCall Error:\nNULL pointer");
    TComPtr<IHTMLElementCollection> Elements;
    EXPECT_FALSE(Script.GetScriptElements(Elements));

    // With no document at all the reason is the same as for a document without a script object
    // further down: callers can't tell the two apart by this text.
    EXPECT_FALSE(Script.CallScriptFunction("join"));
    EXPECT_EQ(Script.GetLastError(), "JSCall Error:\nCannot GetScript");

    // Not a document: the page's window.
    EXPECT_FALSE(Script.AttachDocument(static_cast<FStubHTMLWindow2*>(&Document.Window)));
    EXPECT_EQ(Script.GetLastError(), "JSCall Error:\nFailed to get HTML document COM object");

    // A document without a script object.
    ASSERT_TRUE(Script.AttachDocument(static_cast<FStubHTMLDocument2*>(&Document)));
    EXPECT_FALSE(Script.CallScriptFunction("join"));
    EXPECT_EQ(Script.GetLastError(), "JSCall Error:\nCannot GetScript");
    // The list of script elements comes from the document itself, so it is available although the
    // script object is not.
    EXPECT_TRUE(Script.GetScriptElements(Elements));
    EXPECT_EQ(Elements.Get(), static_cast<IHTMLElementCollection*>(&Document.Scripts));

    // A code marked as customer-defined has no system message, so the fixed fallback text is
    // expected.
    EXPECT_EQ(DescribeError(static_cast<HRESULT>(0xA0001234)), "FormatMessage Netive Error");
}

TEST_F(JScriptTest, ReplacingTheDocumentReleasesTheOldOne)
{
    FFakeDocument Other;
    {
        JScript Script;
        ASSERT_TRUE(Script.AttachDocument(static_cast<FStubHTMLDocument2*>(&Document)));
        // One reference of the fixture's and one held by Script; attaching Other moves the second
        // from one document to the other.
        EXPECT_EQ(Document.References, 2);
        ASSERT_TRUE(Script.AttachDocument(static_cast<FStubHTMLDocument2*>(&Other)));
        EXPECT_EQ(Document.References, 1);
        EXPECT_EQ(Other.References, 2);
    }
    EXPECT_EQ(Other.References, 1);
}

TEST(ScriptTextTest, FindsTheFirstDeclaredFunction)
{
    struct FCase
    {
        const char* Text;
        const char* Name;
        CStringArray Parameters;
        const char* Rest;
    };
    const FCase Cases[] = {
        {"var x;\nfunction f(a, b) { return a; }", "f", {"a", " b"}, " { return a; }"},
        {"function g(a,,b) {}", "g", {"a"}, " {}"},
        {"function h() {}", "h", {}, " {}"},
        {"functionf(a) {}", "", {}, "functionf(a) {}"},
        {"/* function x() */ function y(p) {}", "y", {"p"}, " {}"},
        {"/*x function a() */ function b() {}", "a", {}, " */ function b() {}"},
        {"/* never closed function z()", "", {}, "/* never closed function z()"},
    };
    for (const FCase& Case : Cases)
    {
        std::string Text = Case.Text;
        // Filled beforehand to show that the list is emptied even when no function is found.
        CStringArray Parameters{"stale"};
        EXPECT_EQ(JScript::ScanScriptFunction(Text, Parameters), Case.Name) << Case.Text;
        EXPECT_EQ(Parameters, Case.Parameters) << Case.Text;
        EXPECT_EQ(Text, Case.Rest) << Case.Text;
    }
}

TEST(ScriptTextTest, NextTokenCutsAtTheDelimiter)
{
    // With both flags off "ab" is one delimiter: the token is what stands before it, "xx".
    std::string Source = "xxabyy";
    EXPECT_EQ(NextToken(Source, "ab", false, false), "xx");
    // Only the first character of a longer delimiter goes.
    EXPECT_EQ(Source, "byy");

    Source = "  one \t,two";
    // With both flags on, either character of ",;" ends the token, and the blanks and the tab
    // around "one" are cut off.
    EXPECT_EQ(NextToken(Source, ",;", true, true), "one");
    EXPECT_EQ(Source, "two");
    // With no delimiter left, the rest is the last token and the source ends up empty, which lets
    // a caller's loop stop.
    EXPECT_EQ(NextToken(Source, ",", true, false), "two");
    EXPECT_TRUE(Source.empty());
}
