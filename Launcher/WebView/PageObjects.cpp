#include "PageObjects.h"

#include "Bstr.h"
#include "HtmlViewEx.h"
#include "Variant.h"

#include <servprov.h>

namespace Launcher
{
namespace
{
constexpr const char* LinkAttribute = "href";
} // namespace

TComPtr<IDispatch> FindInputByName(const CHtmlViewEx* View, const char* Name)
{
    return View ? View->FindInputByName(Name) : TComPtr<IDispatch>();
}

TComPtr<IDispatch> FindSelectByName(const CHtmlViewEx* View, const char* Name)
{
    return View ? View->FindSelectByName(Name) : TComPtr<IDispatch>();
}

TComPtr<IDispatch> FindButtonByName(const CHtmlViewEx* View, const char* Name)
{
    return View ? View->FindButtonByName(Name) : TComPtr<IDispatch>();
}

TComPtr<IDispatch> FindTextAreaByName(const CHtmlViewEx* View, const char* Name)
{
    return View ? View->FindTextAreaByName(Name) : TComPtr<IDispatch>();
}

TComPtr<IDispatch> FindFormByName(const CHtmlViewEx* View, const char* Name)
{
    return View ? View->FindFormByName(Name) : TComPtr<IDispatch>();
}

TComPtr<IDispatch> FindLinkByHref(const CHtmlViewEx* View, const char* Href)
{
    return View ? View->FindLinkByHref(Href) : TComPtr<IDispatch>();
}

TComPtr<IDispatch> FindElementById(const CHtmlViewEx* View, const char* Id)
{
    return View ? View->FindElementById(Id) : TComPtr<IDispatch>();
}

TComPtr<IWebBrowser2> GetBrowserOfObject(TComPtr<IUnknown> Object)
{
    const auto Services = Object.As<IServiceProvider>();
    Object.Reset();
    TComPtr<IWebBrowser2> Browser;
    if (!Services || FAILED(Services->QueryService(IID_IWebBrowserApp, IID_IWebBrowser2, Browser.PutVoid())))
    {
        return {};
    }
    return Browser;
}

TComPtr<IHTMLWindow2> GetWindowOfObject(TComPtr<IUnknown> Object)
{
    const auto Element = Object.As<IHTMLElement>();
    Object.Reset();
    TComPtr<IDispatch> Document;
    if (!Element || FAILED(Element->get_document(Document.Put())))
    {
        return {};
    }
    const auto HtmlDocument = Document.As<IHTMLDocument2>();
    TComPtr<IHTMLWindow2> Window;
    if (!HtmlDocument || FAILED(HtmlDocument->get_parentWindow(Window.Put())))
    {
        return {};
    }
    return Window;
}

TComPtr<IWebBrowser2> GetTopBrowserOfObject(TComPtr<IUnknown> Object)
{
    const TComPtr<IHTMLWindow2> Window = GetWindowOfObject(std::move(Object));
    TComPtr<IHTMLWindow2> Top;
    if (!Window || FAILED(Window->get_top(Top.Put())) || !Top)
    {
        return {};
    }
    return GetBrowserOfObject(Top.As<IUnknown>());
}

std::string FindClickedLinkHref(IHTMLEventObj* Event)
{
    TComPtr<IHTMLElement> Element;
    if (!Event || FAILED(Event->get_srcElement(Element.Put())))
    {
        return {};
    }
    while (Element)
    {
        FBstr Tag;
        Element->get_tagName(Tag.Put());
        const std::string TagText = Tag.ToAnsi();
        if (TagText == "a" || TagText == "A")
        {
            FVariant Href;
            Element->getAttribute(FBstr::FromAnsi(LinkAttribute).Get(), 0, Href.Put());
            return Href.ToAnsi();
        }
        TComPtr<IHTMLElement> Parent;
        if (FAILED(Element->get_parentElement(Parent.Put())))
        {
            return {};
        }
        Element = Parent;
    }
    return {};
}
} // namespace Launcher
