#include "FakePage.h"

#include "Launcher/WebView/AnsiText.h"
#include "Launcher/WebView/Bstr.h"
#include "Launcher/WebView/Variant.h"

#include <algorithm>
#include <mshtmdid.h>

namespace Launcher::Tests
{
namespace
{
HRESULT GiveText(const std::string& Text, BSTR* Out)
{
    if (!Out)
    {
        return E_POINTER;
    }
    *Out = FBstr::FromAnsi(Text).Detach();
    return S_OK;
}

template <class T, class I>
HRESULT GiveObject(T* Object, I** Out)
{
    if (!Out)
    {
        return E_POINTER;
    }
    *Out = Object;
    if (Object)
    {
        Object->AddRef();
    }
    return Object ? S_OK : E_FAIL;
}

std::string VariantAnsi(const VARIANT& Value)
{
    return V_VT(&Value) == VT_BSTR ? ToAnsi(V_BSTR(&Value)) : std::string();
}
} // namespace

FFakeElement::FFakeElement(EElementKind ElementKind, std::string ElementName, std::string ElementValue)
    : Kind(ElementKind)
    , Name(std::move(ElementName))
    , Value(std::move(ElementValue))
    , Tag(ElementKind == EElementKind::Anchor ? "A" : "DIV")
{
}

bool FFakeElement::Answers(REFIID Iid) const
{
    if (IsEqualIID(Iid, IID_IHTMLElement))
    {
        return true;
    }
    struct FKindInterface
    {
        EElementKind Kind;
        const IID& Iid;
    };
    const FKindInterface Table[] = {
        {EElementKind::Input, IID_IHTMLInputElement},   {EElementKind::Select, IID_IHTMLSelectElement},
        {EElementKind::Button, IID_IHTMLButtonElement}, {EElementKind::TextArea, IID_IHTMLTextAreaElement},
        {EElementKind::Form, IID_IHTMLFormElement},     {EElementKind::Link, IID_IHTMLLinkElement},
        {EElementKind::Option, IID_IHTMLOptionElement},
    };
    return std::any_of(std::begin(Table), std::end(Table),
                       [&](const FKindInterface& Row) { return Row.Kind == Kind && IsEqualIID(Row.Iid, Iid); });
}

HRESULT FFakeElement::get_name(BSTR* Out)
{
    return GiveText(Name, Out);
}

HRESULT FFakeElement::get_value(BSTR* Out)
{
    return bRefuseValue ? E_FAIL : GiveText(Value, Out);
}

HRESULT FFakeElement::put_value(BSTR In)
{
    if (bRefuseValue)
    {
        return E_ACCESSDENIED;
    }
    Value = ToAnsi(In);
    return S_OK;
}

HRESULT FFakeElement::get_id(BSTR* Out)
{
    return GiveText(Id, Out);
}

HRESULT FFakeElement::get_href(BSTR* Out)
{
    return GiveText(Href, Out);
}

HRESULT FFakeElement::get_tagName(BSTR* Out)
{
    return GiveText(Tag, Out);
}

HRESULT FFakeElement::get_parentElement(IHTMLElement** Out)
{
    if (!Out)
    {
        return E_POINTER;
    }
    *Out = Parent ? static_cast<FStubHTMLElement*>(Parent) : nullptr;
    if (Parent)
    {
        Parent->AddRef();
    }
    return S_OK;
}

HRESULT FFakeElement::get_document(IDispatch** Out)
{
    return GiveObject(Document, Out);
}

HRESULT FFakeElement::getAttribute(BSTR Attribute, LONG, VARIANT* Out)
{
    if (!Out || ToAnsi(Attribute) != "href")
    {
        return E_INVALIDARG;
    }
    V_VT(Out) = VT_BSTR;
    V_BSTR(Out) = FBstr::FromAnsi(Href).Detach();
    return S_OK;
}

HRESULT FFakeElement::get_length(LONG* Out)
{
    if (!Out)
    {
        return E_POINTER;
    }
    *Out = static_cast<LONG>(Options.size());
    return S_OK;
}

HRESULT FFakeElement::remove(LONG Index)
{
    if (Index < 0 || Index >= static_cast<LONG>(Options.size()))
    {
        return E_INVALIDARG;
    }
    Options.erase(Options.begin() + Index);
    return S_OK;
}

HRESULT FFakeElement::add(IHTMLElement* Element, VARIANT Before)
{
    auto* Option = dynamic_cast<FFakeElement*>(static_cast<FStubHTMLElement*>(Element));
    FVariant Position;
    ::VariantCopy(Position.Put(), &Before);
    LONG At = 0;
    if (bRefuseValue)
    {
        return E_ACCESSDENIED;
    }
    if (!Option || !Position.ToLong(At))
    {
        return E_INVALIDARG;
    }
    At = std::clamp<LONG>(At, 0, static_cast<LONG>(Options.size()));
    Options.insert(Options.begin() + At, Option);
    return S_OK;
}

HRESULT FFakeElement::submit()
{
    ++Submits;
    return S_OK;
}

HRESULT FFakeCollection::get_length(LONG* Out)
{
    if (!Out)
    {
        return E_POINTER;
    }
    *Out = static_cast<LONG>(Elements.size());
    return S_OK;
}

HRESULT FFakeCollection::item(VARIANT Name, VARIANT Index, IDispatch** Out)
{
    FVariant Position;
    ::VariantCopy(Position.Put(), &Name);
    LONG At = 0;
    if (!Out || V_VT(&Index) != VT_EMPTY || !Position.ToLong(At) || At < 0 ||
        At >= static_cast<LONG>(Elements.size()) || std::find(Missing.begin(), Missing.end(), At) != Missing.end())
    {
        return E_INVALIDARG;
    }
    return GiveObject(static_cast<FStubHTMLElement*>(Elements[static_cast<std::size_t>(At)]), Out);
}

HRESULT FFakeOptionFactory::create(VARIANT Text, VARIANT Value, VARIANT DefaultSelected, VARIANT Selected,
                                   IHTMLOptionElement** Out)
{
    if (bRefuse)
    {
        return E_OUTOFMEMORY;
    }
    if (!Out || V_VT(&DefaultSelected) != VT_I2 || V_VT(&Selected) != VT_I2)
    {
        return E_INVALIDARG;
    }
    auto Option = std::make_unique<FFakeElement>(EElementKind::Option, std::string(), VariantAnsi(Value));
    Option->Text = VariantAnsi(Text);
    Option->DefaultSelected = V_I2(&DefaultSelected);
    Option->Selected = V_I2(&Selected);
    *Out = Option.get();
    Option->AddRef();
    Made.push_back(std::move(Option));
    return S_OK;
}

HRESULT FFakeWindow::get_Option(IHTMLOptionElementFactory** Out)
{
    return GiveObject(bNoFactory ? nullptr : &Factory, Out);
}

HRESULT FFakeWindow::get_top(IHTMLWindow2** Out)
{
    return GiveObject(static_cast<FStubHTMLWindow2*>(Top), Out);
}

HRESULT FFakeWindow::QueryService(REFGUID Service, REFIID Iid, void** Out)
{
    if (!Out)
    {
        return E_POINTER;
    }
    *Out = nullptr;
    if (!IsEqualGUID(Service, IID_IWebBrowserApp) || !Browser)
    {
        return E_NOINTERFACE;
    }
    return Browser->QueryInterface(Iid, Out);
}

HRESULT FFakeConnectionPoint::GetConnectionInterface(IID* Iid)
{
    if (!Iid)
    {
        return E_POINTER;
    }
    *Iid = DIID_HTMLDocumentEvents2;
    return S_OK;
}

HRESULT FFakeConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer**)
{
    return E_NOTIMPL;
}

HRESULT FFakeConnectionPoint::Advise(IUnknown* Object, DWORD* OutCookie)
{
    if (!Object || !OutCookie || Sink)
    {
        return CONNECT_E_ADVISELIMIT;
    }
    Object->QueryInterface(DIID_HTMLDocumentEvents2, reinterpret_cast<void**>(&Sink));
    if (!Sink)
    {
        return CONNECT_E_CANNOTCONNECT;
    }
    ++Advises;
    *OutCookie = Cookie;
    return S_OK;
}

HRESULT FFakeConnectionPoint::Unadvise(DWORD InCookie)
{
    if (InCookie != Cookie || !Sink)
    {
        return CONNECT_E_NOCONNECTION;
    }
    Sink->Release();
    Sink = nullptr;
    ++Unadvises;
    return S_OK;
}

HRESULT FFakeConnectionPoint::EnumConnections(IEnumConnections**)
{
    return E_NOTIMPL;
}

FFakeElement& FFakeDocument::Add(std::unique_ptr<FFakeElement> Element)
{
    Element->Document = static_cast<FStubHTMLDocument2*>(this);
    All.Elements.push_back(Element.get());
    Owned.push_back(std::move(Element));
    return *Owned.back();
}

HRESULT FFakeDocument::get_all(IHTMLElementCollection** Out)
{
    return GiveObject(&All, Out);
}

HRESULT FFakeDocument::get_scripts(IHTMLElementCollection** Out)
{
    return GiveObject(&Scripts, Out);
}

HRESULT FFakeDocument::get_parentWindow(IHTMLWindow2** Out)
{
    return GiveObject(bNoWindow ? nullptr : static_cast<FStubHTMLWindow2*>(&Window), Out);
}

HRESULT FFakeDocument::get_Script(IDispatch** Out)
{
    return GiveObject(Script, Out);
}

HRESULT FFakeDocument::EnumConnectionPoints(IEnumConnectionPoints**)
{
    return E_NOTIMPL;
}

HRESULT FFakeDocument::FindConnectionPoint(REFIID Iid, IConnectionPoint** Out)
{
    if (!IsEqualIID(Iid, DIID_HTMLDocumentEvents2))
    {
        return CONNECT_E_NOCONNECTION;
    }
    return GiveObject(static_cast<IConnectionPoint*>(&Events), Out);
}

HRESULT FFakeDocument::QueryStatus(const GUID*, ULONG, OLECMD*, OLECMDTEXT*)
{
    return E_NOTIMPL;
}

HRESULT FFakeDocument::Exec(const GUID* Group, DWORD Command, DWORD, VARIANT*, VARIANT*)
{
    Commands.emplace_back(Group ? *Group : GUID_NULL, Command);
    return S_OK;
}

HRESULT FFakeBrowser::get_Document(IDispatch** Out)
{
    return GiveObject(Document, Out);
}

HRESULT FFakeBrowser::ExecWB(OLECMDID Command, OLECMDEXECOPT, VARIANT* In, VARIANT* Out)
{
    if (Command != OLECMDID_ZOOM)
    {
        Executed.push_back(Command);
        return S_OK;
    }
    if (In && V_VT(In) == VT_I4)
    {
        Zooms.push_back(V_I4(In));
        Zoom = V_I4(In);
    }
    if (Out)
    {
        V_VT(Out) = VT_I4;
        V_I4(Out) = Zoom;
    }
    return S_OK;
}
void FFakeBrowser::Record(VARIANT* InFlags, VARIANT* InTarget, VARIANT* PostData, VARIANT* InHeaders)
{
    Flags = InFlags && V_VT(InFlags) == VT_I4 ? V_I4(InFlags) : -1;
    Target = InTarget ? VariantAnsi(*InTarget) : std::string("<none>");
    Headers = InHeaders ? VariantAnsi(*InHeaders) : std::string("<none>");
    bPosted = PostData && V_VT(PostData) != VT_EMPTY;
    Posted = VariantBytes(PostData);
}

HRESULT FFakeBrowser::Navigate(BSTR Url, VARIANT* InFlags, VARIANT* InTarget, VARIANT* PostData, VARIANT* InHeaders)
{
    Navigated.push_back(ToAnsi(Url));
    Record(InFlags, InTarget, PostData, InHeaders);
    return S_OK;
}

HRESULT FFakeBrowser::Navigate2(VARIANT* Url, VARIANT* InFlags, VARIANT* InTarget, VARIANT* PostData,
                                VARIANT* InHeaders)
{
    Navigated.push_back(Url && V_VT(Url) == VT_BSTR ? VariantAnsi(*Url) : std::string("<item list>"));
    Record(InFlags, InTarget, PostData, InHeaders);
    return S_OK;
}

HRESULT FFakeBrowser::put_TheaterMode(VARIANT_BOOL Value)
{
    bTheaterMode = Value != VARIANT_FALSE;
    return S_OK;
}

HRESULT FFakeBrowser::get_Left(LONG* Out)
{
    *Out = 17;
    return S_OK;
}

HRESULT FFakeBrowser::get_Busy(VARIANT_BOOL* Out)
{
    *Out = VARIANT_TRUE;
    return S_OK;
}

HRESULT FFakeBrowser::get_LocationURL(BSTR* Out)
{
    return GiveText("http://host/page", Out);
}

HRESULT FFakeBrowser::get_Application(IDispatch** Out)
{
    return GiveObject(static_cast<IDispatch*>(this), Out);
}

HRESULT FFakeBrowser::PutProperty(BSTR Name, VARIANT Value)
{
    Properties[ToAnsi(Name)] = VariantAnsi(Value);
    return S_OK;
}

HRESULT FFakeBrowser::GetProperty(BSTR Name, VARIANT* Value)
{
    const auto Found = Properties.find(ToAnsi(Name));
    if (!Value || Found == Properties.end())
    {
        return E_INVALIDARG;
    }
    V_VT(Value) = VT_BSTR;
    V_BSTR(Value) = FBstr::FromAnsi(Found->second).Detach();
    return S_OK;
}

HRESULT FFakeBrowser::get_ReadyState(READYSTATE* Out)
{
    *Out = READYSTATE_INTERACTIVE;
    return S_OK;
}
} // namespace Launcher::Tests
