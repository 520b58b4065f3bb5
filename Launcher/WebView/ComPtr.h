// An owned reference to a COM interface: released when the owner goes, moved but never copied
// without its own AddRef.
#pragma once

#include "Com.h"

#include <utility>

namespace Launcher
{
template <class T>
class TComPtr
{
public:
    TComPtr() = default;
    // Shares the object: takes a reference of its own.
    explicit TComPtr(T* Object)
        : Pointer(Object)
    {
        if (Pointer)
        {
            Pointer->AddRef();
        }
    }
    TComPtr(const TComPtr& Other)
        : TComPtr(Other.Pointer)
    {
    }
    TComPtr(TComPtr&& Other) noexcept
        : Pointer(std::exchange(Other.Pointer, nullptr))
    {
    }
    TComPtr& operator=(TComPtr Other) noexcept
    {
        std::swap(Pointer, Other.Pointer);
        return *this;
    }
    ~TComPtr() { Reset(); }

    // Takes over a reference the caller already holds.
    static TComPtr Adopt(T* Object)
    {
        TComPtr Result;
        Result.Pointer = Object;
        return Result;
    }

    T* Get() const { return Pointer; }
    T* operator->() const { return Pointer; }
    explicit operator bool() const { return Pointer != nullptr; }

    void Reset()
    {
        if (T* Old = std::exchange(Pointer, nullptr))
        {
            Old->Release();
        }
    }
    // For an out argument: lets go of the current object first.
    T** Put()
    {
        Reset();
        return &Pointer;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    // Hands the reference to the caller.
    T* Detach() { return std::exchange(Pointer, nullptr); }

    // The object's interface U, or empty when it has none.
    template <class U>
    TComPtr<U> As() const
    {
        TComPtr<U> Result;
        if (Pointer)
        {
            Pointer->QueryInterface(__uuidof(U), Result.PutVoid());
        }
        return Result;
    }

private:
    T* Pointer = nullptr;
};

// The interface U of any object pointer, or empty.
template <class U, class T>
TComPtr<U> QueryAs(T* Object)
{
    return TComPtr<T>(Object).template As<U>();
}
} // namespace Launcher
