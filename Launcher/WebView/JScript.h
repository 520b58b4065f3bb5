// Calls of a loaded page's script functions by name, with text arguments. Every failure leaves its
// reason in the object's last error text.
#pragma once

#include "ComPtr.h"
#include "ScriptText.h"

#include <mshtml.h>
#include <string>

namespace Launcher
{
class JScript
{
public:
    JScript() = default;
    virtual ~JScript() = default;
    JScript(const JScript&) = delete;
    JScript& operator=(const JScript&) = delete;

    BOOL AttachDocument(IDispatch* Document);
    BOOL GetScriptObject(TComPtr<IDispatch>& Script);
    BOOL GetScriptElements(TComPtr<IHTMLElementCollection>& Elements);

    // Calls the page's function with the texts as its arguments, in order; its result goes to Result when
    // given.
    BOOL CallScriptFunction(const char* Name, const CStringArray& Arguments, VARIANT* Result = nullptr);
    BOOL CallScriptFunction(const char* Name, VARIANT* Result = nullptr)
    {
        return CallScriptFunction(Name, {}, Result);
    }
    BOOL CallScriptFunction(const char* Name, const char* A1, VARIANT* Result = nullptr)
    {
        return CallScriptFunction(Name, CStringArray{Arg(A1)}, Result);
    }
    BOOL CallScriptFunction(const char* Name, const char* A1, const char* A2, VARIANT* Result = nullptr)
    {
        return CallScriptFunction(Name, CStringArray{Arg(A1), Arg(A2)}, Result);
    }
    BOOL CallScriptFunction(const char* Name, const char* A1, const char* A2, const char* A3, VARIANT* Result = nullptr)
    {
        return CallScriptFunction(Name, CStringArray{Arg(A1), Arg(A2), Arg(A3)}, Result);
    }
    BOOL CallScriptFunction(const char* Name, const char* A1, const char* A2, const char* A3, const char* A4,
                            VARIANT* Result = nullptr)
    {
        return CallScriptFunction(Name, CStringArray{Arg(A1), Arg(A2), Arg(A3), Arg(A4)}, Result);
    }
    BOOL CallScriptFunction(const char* Name, const char* A1, const char* A2, const char* A3, const char* A4,
                            const char* A5, VARIANT* Result = nullptr)
    {
        return CallScriptFunction(Name, CStringArray{Arg(A1), Arg(A2), Arg(A3), Arg(A4), Arg(A5)}, Result);
    }

    static std::string ScanScriptFunction(std::string& Text, CStringArray& Parameters)
    {
        return Launcher::ScanScriptFunction(Text, Parameters);
    }

    // A missing argument is an empty text.
    static std::string Arg(const char* Text) { return Text ? Text : ""; }
    const std::string& GetLastError() const { return m_strLastError; }

    TComPtr<IHTMLDocument2> m_pDocument;
    std::string m_strLastError;

protected:
    void RecordError(const std::string& Text);
};

// The system's text for a result code, or "FormatMessage Netive Error" when it has none.
std::string DescribeError(HRESULT Code);
} // namespace Launcher
