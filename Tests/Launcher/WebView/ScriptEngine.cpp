#include "ScriptEngine.h"

namespace Launcher::Tests
{
namespace
{
constexpr CLSID ScriptLanguageClass = {0xF414C260, 0x6AC0, 0x11CF, {0xB6, 0xD1, 0x00, 0xAA, 0x00, 0xBB, 0xBB, 0x58}};
} // namespace

// The engine's host: no named items, errors left to the caller's result codes.
class FScriptEngine::FSite final : public IActiveScriptSite
{
public:
    virtual ~FSite() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override
    {
        if (!Object)
        {
            return E_POINTER;
        }
        *Object = nullptr;
        if (!IsEqualIID(Iid, IID_IUnknown) && !IsEqualIID(Iid, IID_IActiveScriptSite))
        {
            return E_NOINTERFACE;
        }
        *Object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++References); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG Left = --References;
        if (Left == 0)
        {
            delete this;
        }
        return static_cast<ULONG>(Left);
    }
    HRESULT STDMETHODCALLTYPE GetLCID(LCID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetItemInfo(LPCOLESTR, DWORD, IUnknown**, ITypeInfo**) override
    {
        return TYPE_E_ELEMENTNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnStateChange(SCRIPTSTATE) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnScriptError(IActiveScriptError*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEnterScript() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnLeaveScript() override { return S_OK; }

private:
    LONG References = 1;
};

FScriptEngine::FScriptEngine(const std::wstring& Script)
    : Site(new FSite)
{
    TComPtr<IActiveScriptParse> Parser;
    if (FAILED(::CoCreateInstance(ScriptLanguageClass, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IActiveScript),
                                  Engine.PutVoid())) ||
        FAILED(Engine->SetScriptSite(Site)) ||
        FAILED(Engine->QueryInterface(__uuidof(IActiveScriptParse), Parser.PutVoid())) || FAILED(Parser->InitNew()) ||
        FAILED(Parser->ParseScriptText(Script.c_str(), nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr)) ||
        FAILED(Engine->SetScriptState(SCRIPTSTATE_CONNECTED)))
    {
        return;
    }
    Engine->GetScriptDispatch(nullptr, ScriptObject.Put());
}

FScriptEngine::~FScriptEngine()
{
    ScriptObject.Reset();
    if (Engine)
    {
        Engine->Close();
        Engine.Reset();
    }
    Site->Release();
}
} // namespace Launcher::Tests
