#include "AutomationObject.h"

#include <mshtmdid.h>
#include <mshtml.h>

namespace Launcher
{
HRESULT CAutomationObject::QueryInterface(REFIID Iid, void** Object)
{
    if (!Object)
    {
        return E_POINTER;
    }
    // A document's event source asks for its event interface, which the empty map answers as well.
    if (IsEqualIID(Iid, IID_IUnknown) || IsEqualIID(Iid, IID_IDispatch) || IsEqualIID(Iid, DIID_HTMLDocumentEvents2))
    {
        *Object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
}

ULONG CAutomationObject::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&References));
}

ULONG CAutomationObject::Release()
{
    const LONG Left = ::InterlockedDecrement(&References);
    if (Left == 0)
    {
        delete this;
    }
    return static_cast<ULONG>(Left);
}

HRESULT CAutomationObject::GetTypeInfoCount(UINT* Count)
{
    if (!Count)
    {
        return E_POINTER;
    }
    *Count = 0;
    return S_OK;
}

HRESULT CAutomationObject::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT CAutomationObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT Count, LCID, DISPID* Ids)
{
    for (UINT Index = 0; Ids && Index < Count; ++Index)
    {
        Ids[Index] = DISPID_UNKNOWN;
    }
    return DISP_E_UNKNOWNNAME;
}

HRESULT CAutomationObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return DISP_E_MEMBERNOTFOUND;
}
} // namespace Launcher
