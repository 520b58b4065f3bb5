#include "ControlEventSink.h"

#include "OleControlSite.h"

namespace Launcher
{
CControlEventSink::CControlEventSink(COleControlSite* OwnerSite, const IID& Events)
    : Site(OwnerSite)
    , EventInterface(Events)
{
}

HRESULT CControlEventSink::QueryInterface(REFIID Iid, void** Object)
{
    if (!Object)
    {
        return E_POINTER;
    }
    if (IsEqualIID(Iid, IID_IUnknown) || IsEqualIID(Iid, IID_IDispatch) || IsEqualIID(Iid, EventInterface))
    {
        *Object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
}

ULONG CControlEventSink::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&References));
}

ULONG CControlEventSink::Release()
{
    const LONG Left = ::InterlockedDecrement(&References);
    if (Left == 0)
    {
        delete this;
    }
    return static_cast<ULONG>(Left);
}

HRESULT CControlEventSink::GetTypeInfoCount(UINT* Count)
{
    if (!Count)
    {
        return E_POINTER;
    }
    *Count = 0;
    return S_OK;
}

HRESULT CControlEventSink::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT CControlEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT CControlEventSink::Invoke(DISPID Member, REFIID, LCID, WORD, DISPPARAMS* Params, VARIANT*, EXCEPINFO*, UINT*)
{
    const DISPPARAMS NoParams{};
    if (Site)
    {
        Site->OnControlEvent(Member, Params ? *Params : NoParams);
    }
    return S_OK;
}
} // namespace Launcher
