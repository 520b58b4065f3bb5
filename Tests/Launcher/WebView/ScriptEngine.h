// The system's script engine running a piece of page script, for the page's script object.
#pragma once

#include "Launcher/WebView/ComPtr.h"

#include <activscp.h>
#include <string>

namespace Launcher::Tests
{
class FScriptEngine
{
public:
    // Runs the script; Dispatch() is empty when the engine or the script failed.
    explicit FScriptEngine(const std::wstring& Script);
    ~FScriptEngine();
    FScriptEngine(const FScriptEngine&) = delete;
    FScriptEngine& operator=(const FScriptEngine&) = delete;

    IDispatch* Dispatch() const { return ScriptObject.Get(); }

private:
    class FSite;
    TComPtr<IActiveScript> Engine;
    TComPtr<IDispatch> ScriptObject;
    FSite* Site = nullptr;
};
} // namespace Launcher::Tests
