// The web view's operations on the form elements of its page.
#include "HtmlViewEx.h"

namespace Launcher
{
namespace
{
constexpr const char* MarkedValue = "1";
constexpr const char* UnmarkedValue = "0";

TComPtr<IDispatch> ElementAt(IHTMLElementCollection& All, LONG Position)
{
    FVariant Index = FVariant::FromUnsigned(static_cast<ULONG>(Position));
    FVariant None;
    TComPtr<IDispatch> Element;
    if (FAILED(All.item(*Index.Get(), *None.Get(), Element.Put())))
    {
        return {};
    }
    return Element;
}

// Calls Visit with every element of the collection, in order, until it returns true.
template <class Visitor>
void ForEachElement(IHTMLElementCollection* All, Visitor&& Visit)
{
    LONG Length = 0;
    if (!All || FAILED(All->get_length(&Length)))
    {
        return;
    }
    for (LONG Position = 0; Position < Length; ++Position)
    {
        if (TComPtr<IDispatch> Element = ElementAt(*All, Position); Element && Visit(Element))
        {
            return;
        }
    }
}

template <class Element>
std::string ReadElementText(Element& Object, HRESULT (Element::*Property)(BSTR*), bool& bRead)
{
    FBstr Value;
    bRead = SUCCEEDED((Object.*Property)(Value.Put()));
    return Value.ToAnsi();
}
} // namespace

TComPtr<IHTMLElementCollection> CHtmlViewEx::GetAllElements() const
{
    const auto Document = GetHtmlDocument().As<IHTMLDocument2>();
    TComPtr<IHTMLElementCollection> All;
    if (!Document || FAILED(Document->get_all(All.Put())))
    {
        return {};
    }
    return All;
}

template <class Element>
TComPtr<IDispatch> CHtmlViewEx::FindElement(HRESULT (Element::*Property)(BSTR*), const char* Text) const
{
    TComPtr<IDispatch> Found;
    if (!Text)
    {
        return Found;
    }
    ForEachElement(GetAllElements().Get(),
                   [&](const TComPtr<IDispatch>& Candidate)
                   {
                       const auto Typed = Candidate.As<Element>();
                       bool bRead = false;
                       if (Typed && ReadElementText(*Typed.Get(), Property, bRead) == Text && bRead)
                       {
                           Found = Candidate;
                           return true;
                       }
                       return false;
                   });
    return Found;
}

TComPtr<IDispatch> CHtmlViewEx::FindInputByName(const char* Name) const
{
    return FindElement(&IHTMLInputElement::get_name, Name);
}

TComPtr<IDispatch> CHtmlViewEx::FindSelectByName(const char* Name) const
{
    return FindElement(&IHTMLSelectElement::get_name, Name);
}

TComPtr<IDispatch> CHtmlViewEx::FindButtonByName(const char* Name) const
{
    return FindElement(&IHTMLButtonElement::get_name, Name);
}

TComPtr<IDispatch> CHtmlViewEx::FindTextAreaByName(const char* Name) const
{
    return FindElement(&IHTMLTextAreaElement::get_name, Name);
}

TComPtr<IDispatch> CHtmlViewEx::FindFormByName(const char* Name) const
{
    return FindElement(&IHTMLFormElement::get_name, Name);
}

TComPtr<IDispatch> CHtmlViewEx::FindLinkByHref(const char* Href) const
{
    return FindElement(&IHTMLLinkElement::get_href, Href);
}

TComPtr<IDispatch> CHtmlViewEx::FindElementById(const char* Id) const
{
    return FindElement(&IHTMLElement::get_id, Id);
}

BOOL CHtmlViewEx::SetInputValue(const char* Name, const char* Value)
{
    const auto Input = FindInputByName(Name).As<IHTMLInputElement>();
    return Input && SUCCEEDED(Input->put_value(FBstr::FromAnsi(Value ? Value : "").Get()));
}

std::string CHtmlViewEx::GetInputValue(const char* Name) const
{
    const auto Input = FindInputByName(Name).As<IHTMLInputElement>();
    bool bRead = false;
    return Input ? ReadElementText(*Input.Get(), &IHTMLInputElement::get_value, bRead) : std::string();
}

BOOL CHtmlViewEx::SetButtonValue(const char* Name, const char* Value)
{
    const auto Button = FindButtonByName(Name).As<IHTMLButtonElement>();
    return Button && SUCCEEDED(Button->put_value(FBstr::FromAnsi(Value ? Value : "").Get()));
}

BOOL CHtmlViewEx::MarkInputInGroup(const char* Name, int Index)
{
    if (!Name)
    {
        return FALSE;
    }
    int Count = 0;
    BOOL bFound = FALSE;
    ForEachElement(GetAllElements().Get(),
                   [&](const TComPtr<IDispatch>& Candidate)
                   {
                       const auto Input = Candidate.As<IHTMLInputElement>();
                       bool bRead = false;
                       if (Input && ReadElementText(*Input.Get(), &IHTMLInputElement::get_name, bRead) == Name && bRead)
                       {
                           const bool bMarked = Count++ == Index;
                           bFound = bFound || bMarked;
                           Input->put_value(FBstr::FromAnsi(bMarked ? MarkedValue : UnmarkedValue).Get());
                       }
                       return false;
                   });
    return bFound;
}

void CHtmlViewEx::RemoveAllOptions(IHTMLSelectElement* Select)
{
    LONG Count = 0;
    if (!Select || FAILED(Select->get_length(&Count)))
    {
        return;
    }
    for (LONG Removed = 0; Removed < Count; ++Removed)
    {
        Select->remove(0);
    }
}

BOOL CHtmlViewEx::ClearSelectOptions(const char* Name)
{
    const auto Select = FindSelectByName(Name).As<IHTMLSelectElement>();
    if (!Select)
    {
        return FALSE;
    }
    RemoveAllOptions(Select.Get());
    return TRUE;
}

TComPtr<IHTMLOptionElementFactory> CHtmlViewEx::GetOptionFactory() const
{
    const auto Document = GetHtmlDocument().As<IHTMLDocument2>();
    TComPtr<IHTMLWindow2> Window;
    TComPtr<IHTMLOptionElementFactory> Factory;
    if (!Document || FAILED(Document->get_parentWindow(Window.Put())) || !Window ||
        FAILED(Window->get_Option(Factory.Put())))
    {
        return {};
    }
    return Factory;
}

BOOL CHtmlViewEx::AddSelectOption(const char* Name, const char* Text, const char* Value, BOOL bSelected,
                                  BOOL bDefaultSelected, LONG Position)
{
    const auto Select = FindSelectByName(Name).As<IHTMLSelectElement>();
    const TComPtr<IHTMLOptionElementFactory> Factory = GetOptionFactory();
    if (!Select || !Factory)
    {
        return FALSE;
    }
    FVariant TextValue = FVariant::FromAnsi(Text ? Text : "");
    FVariant ValueValue = FVariant::FromAnsi(Value ? Value : "");
    FVariant DefaultSelected = FVariant::FromShort(static_cast<SHORT>(bDefaultSelected));
    FVariant Selected = FVariant::FromShort(static_cast<SHORT>(bSelected));
    TComPtr<IHTMLOptionElement> Option;
    if (FAILED(Factory->create(*TextValue.Get(), *ValueValue.Get(), *DefaultSelected.Get(), *Selected.Get(),
                               Option.Put())))
    {
        return FALSE;
    }
    // An option the page would not make or the list would not take is not reported as added.
    const auto Element = Option.As<IHTMLElement>();
    FVariant Before = FVariant::FromLong(Position);
    return Element && SUCCEEDED(Select->add(Element.Get(), *Before.Get()));
}

BOOL CHtmlViewEx::SubmitForm(const char* Name)
{
    const auto Form = FindFormByName(Name).As<IHTMLFormElement>();
    return Form && SUCCEEDED(Form->submit());
}
} // namespace Launcher
