// The dispatch interface a control raises its events on: each call goes to the site that connected it.
#pragma once

#include "Com.h"

namespace Launcher
{
class COleControlSite;

class CControlEventSink final : public IDispatch
{
public:
    CControlEventSink(COleControlSite* OwnerSite, const IID& Events);
    virtual ~CControlEventSink() = default;
    CControlEventSink(const CControlEventSink&) = delete;
    CControlEventSink& operator=(const CControlEventSink&) = delete;

    // The site is going: later events go nowhere.
    void Detach() { Site = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT Index, LCID Locale, ITypeInfo** Info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID Iid, LPOLESTR* Names, UINT Count, LCID Locale, DISPID* Ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID Member, REFIID Iid, LCID Locale, WORD Flags, DISPPARAMS* Params,
                                     VARIANT* Result, EXCEPINFO* Exception, UINT* ArgumentError) override;

private:
    LONG References = 1;
    COleControlSite* Site;
    IID EventInterface;
};
} // namespace Launcher
