// A small page for the web view's element operations: a document with a collection of elements,
// a window with an option factory, document events and commands, implemented on the real interfaces.
#pragma once

#include "FakeCom.h"

#include "Tests/Launcher/WebView/Generated/HtmlStubs.h"

#include <cstdint>
#include <map>
#include <memory>
#include <servprov.h>
#include <string>
#include <vector>

namespace Launcher::Tests
{
enum class EElementKind
{
    Input,
    Select,
    Button,
    TextArea,
    Form,
    Link,
    Anchor,
    Option,
    Division,
};

class FFakeElement final
    : public TFakeObject<FStubHTMLElement, FStubHTMLInputElement, FStubHTMLSelectElement, FStubHTMLButtonElement,
                         FStubHTMLTextAreaElement, FStubHTMLFormElement, FStubHTMLLinkElement, FStubHTMLOptionElement>
{
public:
    FFakeElement(EElementKind Kind, std::string Name, std::string Value = {});

    EElementKind Kind;
    std::string Name;
    std::string Value;
    std::string Id;
    std::string Href;
    std::string Tag;
    FFakeElement* Parent = nullptr;
    IDispatch* Document = nullptr;
    // Refuses value changes, and a selection list refuses new options.
    bool bRefuseValue = false;
    int Submits = 0;
    // An option's settings, as the factory gave them.
    std::string Text;
    SHORT Selected = 0;
    SHORT DefaultSelected = 0;
    // A selection list's options.
    std::vector<FFakeElement*> Options;

    HRESULT STDMETHODCALLTYPE get_name(BSTR* Out) override;
    HRESULT STDMETHODCALLTYPE get_value(BSTR* Out) override;
    HRESULT STDMETHODCALLTYPE put_value(BSTR In) override;
    HRESULT STDMETHODCALLTYPE get_id(BSTR* Out) override;
    HRESULT STDMETHODCALLTYPE get_href(BSTR* Out) override;
    HRESULT STDMETHODCALLTYPE get_tagName(BSTR* Out) override;
    HRESULT STDMETHODCALLTYPE get_parentElement(IHTMLElement** Out) override;
    HRESULT STDMETHODCALLTYPE get_document(IDispatch** Out) override;
    HRESULT STDMETHODCALLTYPE getAttribute(BSTR Attribute, LONG Flags, VARIANT* Out) override;
    HRESULT STDMETHODCALLTYPE get_length(LONG* Out) override;
    HRESULT STDMETHODCALLTYPE remove(LONG Index) override;
    HRESULT STDMETHODCALLTYPE add(IHTMLElement* Element, VARIANT Before) override;
    HRESULT STDMETHODCALLTYPE submit() override;

protected:
    bool Answers(REFIID Iid) const override;
};

class FFakeCollection final : public TFakeObject<FStubHTMLElementCollection>
{
public:
    std::vector<FFakeElement*> Elements;
    // Positions whose item cannot be had.
    std::vector<LONG> Missing;

    HRESULT STDMETHODCALLTYPE get_length(LONG* Out) override;
    HRESULT STDMETHODCALLTYPE item(VARIANT Name, VARIANT Index, IDispatch** Out) override;
};

class FFakeOptionFactory final : public TFakeObject<FStubHTMLOptionElementFactory>
{
public:
    // Options made, owned here.
    std::vector<std::unique_ptr<FFakeElement>> Made;
    bool bRefuse = false;

    HRESULT STDMETHODCALLTYPE create(VARIANT Text, VARIANT Value, VARIANT DefaultSelected, VARIANT Selected,
                                     IHTMLOptionElement** Out) override;
};

class FFakeWindow final : public TFakeObject<FStubHTMLWindow2, TInterface<IServiceProvider>>
{
public:
    FFakeOptionFactory Factory;
    FFakeWindow* Top = nullptr;
    IWebBrowser2* Browser = nullptr;
    bool bNoFactory = false;

    HRESULT STDMETHODCALLTYPE get_Option(IHTMLOptionElementFactory** Out) override;
    HRESULT STDMETHODCALLTYPE get_top(IHTMLWindow2** Out) override;
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID Service, REFIID Iid, void** Out) override;
};

class FFakeConnectionPoint final : public TFakeObject<TInterface<IConnectionPoint>>
{
public:
    IUnknown* Sink = nullptr;
    int Advises = 0;
    int Unadvises = 0;
    static constexpr DWORD Cookie = 7;

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* Iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** Out) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* Object, DWORD* OutCookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD InCookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** Out) override;
};

class FFakeDocument final
    : public TFakeObject<FStubHTMLDocument2, TInterface<IConnectionPointContainer>, TInterface<IOleCommandTarget>>
{
public:
    FFakeCollection All;
    FFakeCollection Scripts;
    FFakeWindow Window;
    FFakeConnectionPoint Events;
    IDispatch* Script = nullptr;
    bool bNoWindow = false;
    // Commands executed: group (GUID_NULL for the standard one) and id.
    std::vector<std::pair<GUID, DWORD>> Commands;

    // Puts the element into the page.
    FFakeElement& Add(std::unique_ptr<FFakeElement> Element);

    HRESULT STDMETHODCALLTYPE get_all(IHTMLElementCollection** Out) override;
    HRESULT STDMETHODCALLTYPE get_scripts(IHTMLElementCollection** Out) override;
    HRESULT STDMETHODCALLTYPE get_parentWindow(IHTMLWindow2** Out) override;
    HRESULT STDMETHODCALLTYPE get_Script(IDispatch** Out) override;
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** Out) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID Iid, IConnectionPoint** Out) override;
    HRESULT STDMETHODCALLTYPE QueryStatus(const GUID* Group, ULONG Count, OLECMD* Commands, OLECMDTEXT* Text) override;
    HRESULT STDMETHODCALLTYPE Exec(const GUID* Group, DWORD Command, DWORD Option, VARIANT* In, VARIANT* Out) override;

private:
    std::vector<std::unique_ptr<FFakeElement>> Owned;
};

// A browser whose document is the fake page; it records its commands and navigations.
class FFakeBrowser final : public TFakeObject<FStubWebBrowser2>
{
public:
    IDispatch* Document = nullptr;
    std::vector<LONG> Zooms;
    LONG Zoom = -1;
    // Other commands executed, and the addresses navigated to.
    std::vector<OLECMDID> Executed;
    std::vector<std::string> Navigated;
    // What the last navigation carried: posted bytes (none for an empty variant), flags, target and headers.
    std::vector<std::uint8_t> Posted;
    bool bPosted = false;
    LONG Flags = -1;
    std::string Target;
    std::string Headers;
    bool bTheaterMode = false;

    HRESULT STDMETHODCALLTYPE get_Document(IDispatch** Out) override;
    HRESULT STDMETHODCALLTYPE ExecWB(OLECMDID Command, OLECMDEXECOPT Option, VARIANT* In, VARIANT* Out) override;
    HRESULT STDMETHODCALLTYPE Navigate(BSTR Url, VARIANT* Flags, VARIANT* Target, VARIANT* PostData,
                                       VARIANT* Headers) override;
    HRESULT STDMETHODCALLTYPE Navigate2(VARIANT* Url, VARIANT* Flags, VARIANT* Target, VARIANT* PostData,
                                        VARIANT* Headers) override;
    HRESULT STDMETHODCALLTYPE put_TheaterMode(VARIANT_BOOL Value) override;
    // Properties with known answers for the view's forwarders.
    HRESULT STDMETHODCALLTYPE get_Left(LONG* Out) override;
    HRESULT STDMETHODCALLTYPE get_Busy(VARIANT_BOOL* Out) override;
    HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* Out) override;
    HRESULT STDMETHODCALLTYPE get_Application(IDispatch** Out) override;
    HRESULT STDMETHODCALLTYPE get_ReadyState(READYSTATE* Out) override;
    HRESULT STDMETHODCALLTYPE PutProperty(BSTR Name, VARIANT Value) override;
    HRESULT STDMETHODCALLTYPE GetProperty(BSTR Name, VARIANT* Value) override;
    std::map<std::string, std::string> Properties;

private:
    void Record(VARIANT* InFlags, VARIANT* InTarget, VARIANT* PostData, VARIANT* InHeaders);
};
} // namespace Launcher::Tests
