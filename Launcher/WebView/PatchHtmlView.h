// The launcher's page view: silent, without border or scroll bars, deaf to right-clicks and the
// context-menu key, and connected to the events of each document it loads.
#pragma once

#include "AutomationObject.h"
#include "HtmlViewEx.h"

namespace Launcher
{
class CPatchHtmlView : public CHtmlViewEx
{
public:
    static const FRuntimeClass RuntimeClass;
    const FRuntimeClass* GetRuntimeClass() const override { return &RuntimeClass; }

    CPatchHtmlView();
    ~CPatchHtmlView() override;

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* Message) override;
    void OnBeforeNavigate2Text(const std::string& Url, DWORD Flags, const std::string& TargetFrameName,
                               const std::string& PostedText, const std::string& Headers,
                               VARIANT_BOOL* Cancel) override;
    void OnNewWindow2(IDispatch** NewWindow, VARIANT_BOOL* Cancel) override;
    void OnDocumentComplete(const std::string& Url) override;

    void ConnectDocumentEvents();
    void DisconnectDocumentEvents();
    // The view's automation object, which the document events are connected to.
    IDispatch* GetIDispatch() const { return Automation.Get(); }

    DWORD m_dwEventCookie = 0;
    TComPtr<IDispatch> m_pEventDocument;

private:
    TComPtr<CAutomationObject> Automation;
};
} // namespace Launcher
