// The base of the test's COM fakes: answers the interfaces it is made of and counts references
// without ever freeing itself, so that a test can check that every reference taken was released.
#pragma once

#include "Launcher/WebView/Com.h"

namespace Launcher::Tests
{
// A hand-written interface in a fake's list.
template <class I>
class TInterface : public I
{
public:
    using Interface = I;
    virtual ~TInterface() = default;
};

template <class First, class... Rest>
class TFakeObject : public First, public Rest...
{
public:
    TFakeObject() = default;
    ~TFakeObject() override = default;
    TFakeObject(const TFakeObject&) = delete;
    TFakeObject& operator=(const TFakeObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override
    {
        if (!Object)
        {
            return E_POINTER;
        }
        *Object = nullptr;
        if (IsEqualIID(Iid, IID_IUnknown) || (IsEqualIID(Iid, IID_IDispatch) && bDispatch))
        {
            *Object = static_cast<First*>(this);
        }
        else if (Answers(Iid))
        {
            Find<First, Rest...>(Iid, Object);
        }
        if (!*Object)
        {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++References); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        if (References <= 0)
        {
            ++OverReleases;
            return 0;
        }
        return static_cast<ULONG>(--References);
    }

    // The test's own reference is the first.
    LONG References = 1;
    int OverReleases = 0;
    bool bDispatch = true;

protected:
    // A fake may refuse some of its interfaces.
    virtual bool Answers(REFIID) const { return true; }

private:
    template <class Head, class... Tail>
    void Find(REFIID Iid, void** Object)
    {
        if (IsEqualIID(Iid, __uuidof(typename Head::Interface)))
        {
            *Object = static_cast<Head*>(this);
            return;
        }
        if constexpr (sizeof...(Tail) > 0)
        {
            Find<Tail...>(Iid, Object);
        }
    }
};
} // namespace Launcher::Tests
