#include "JScript.h"

#include "AnsiText.h"
#include "Bstr.h"
#include "Variant.h"

#include <memory>
#include <vector>

namespace Launcher
{
namespace
{
constexpr const char* ErrorPrefix = "JSCall Error:\n";
constexpr const char* NullPointerText = "NULL pointer";
constexpr const char* NoDocumentText = "Failed to get HTML document COM object";
constexpr const char* NoScriptText = "Cannot GetScript";
constexpr const char* NoSystemText = "FormatMessage Netive Error";
constexpr UINT NoArgumentError = static_cast<UINT>(-1);

struct FLocalFree
{
    void operator()(char* Buffer) const { ::LocalFree(Buffer); }
};

// The texts an automation exception hands over belong to the caller.
struct FExceptionInfo
{
    EXCEPINFO Info{};
    FExceptionInfo() = default;
    FExceptionInfo(const FExceptionInfo&) = delete;
    FExceptionInfo& operator=(const FExceptionInfo&) = delete;
    ~FExceptionInfo()
    {
        ::SysFreeString(Info.bstrSource);
        ::SysFreeString(Info.bstrDescription);
        ::SysFreeString(Info.bstrHelpFile);
    }
};
} // namespace

std::string DescribeError(HRESULT Code)
{
    char* Buffer = nullptr;
    const DWORD Length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(Code), LANG_SYSTEM_DEFAULT, reinterpret_cast<char*>(&Buffer), 0, nullptr);
    const std::unique_ptr<char, FLocalFree> Owned(Buffer);
    if (Length == 0 || !Buffer)
    {
        return NoSystemText;
    }
    return std::string(Buffer, Length);
}

void JScript::RecordError(const std::string& Text)
{
    m_strLastError = ErrorPrefix + Text;
}

BOOL JScript::AttachDocument(IDispatch* Document)
{
    if (!Document)
    {
        RecordError(NullPointerText);
        return FALSE;
    }
    m_pDocument.Reset();
    m_pDocument = QueryAs<IHTMLDocument2>(Document);
    if (!m_pDocument)
    {
        RecordError(NoDocumentText);
        return FALSE;
    }
    return TRUE;
}

BOOL JScript::GetScriptObject(TComPtr<IDispatch>& Script)
{
    if (!m_pDocument)
    {
        RecordError(NullPointerText);
        return FALSE;
    }
    return SUCCEEDED(m_pDocument->get_Script(Script.Put())) && Script ? TRUE : FALSE;
}

BOOL JScript::GetScriptElements(TComPtr<IHTMLElementCollection>& Elements)
{
    if (!m_pDocument)
    {
        RecordError(NullPointerText);
        return FALSE;
    }
    return SUCCEEDED(m_pDocument->get_scripts(Elements.Put())) && Elements ? TRUE : FALSE;
}

BOOL JScript::CallScriptFunction(const char* Name, const CStringArray& Arguments, VARIANT* Result)
{
    TComPtr<IDispatch> Script;
    if (!GetScriptObject(Script))
    {
        RecordError(NoScriptText);
        return FALSE;
    }
    const FBstr WideName = FBstr::FromAnsi(Name ? Name : "");
    LPOLESTR Names[] = {WideName.Get()};
    DISPID Function = DISPID_UNKNOWN;
    HRESULT Code = Script->GetIDsOfNames(IID_NULL, Names, 1, LOCALE_SYSTEM_DEFAULT, &Function);
    if (FAILED(Code))
    {
        RecordError(DescribeError(Code));
        return FALSE;
    }

    // Automation takes the arguments last first.
    std::vector<FVariant> Owned;
    Owned.reserve(Arguments.size());
    for (auto Argument = Arguments.rbegin(); Argument != Arguments.rend(); ++Argument)
    {
        Owned.push_back(FVariant::FromAnsi(*Argument));
    }
    std::vector<VARIANT> Values;
    Values.reserve(Owned.size());
    for (const FVariant& Value : Owned)
    {
        Values.push_back(*Value.Get());
    }
    DISPPARAMS Params{Values.empty() ? nullptr : Values.data(), nullptr, static_cast<UINT>(Values.size()), 0};
    FVariant Answer;
    FExceptionInfo Exception;
    UINT ArgumentError = NoArgumentError;
    Code =
        Script->Invoke(Function, IID_NULL, 0, DISPATCH_METHOD, &Params, Answer.Put(), &Exception.Info, &ArgumentError);
    if (FAILED(Code))
    {
        RecordError(DescribeError(Code));
        return FALSE;
    }
    if (Result)
    {
        if (const HRESULT CopyCode = ::VariantCopy(Result, Answer.Get()); FAILED(CopyCode))
        {
            V_VT(Result) = VT_ERROR;
            V_ERROR(Result) = CopyCode;
            return FALSE;
        }
    }
    return TRUE;
}
} // namespace Launcher
