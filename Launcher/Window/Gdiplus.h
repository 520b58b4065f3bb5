// GDI+ with what its headers need before them, and the program-wide GDI+ session.
#pragma once

// The GDI+ headers need these before them, in this order.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <memory>
#include <string>

namespace Launcher
{
// GDI+ is usable while this lives.
class FGdiplusSession
{
public:
    FGdiplusSession();
    ~FGdiplusSession();
    FGdiplusSession(const FGdiplusSession&) = delete;
    FGdiplusSession& operator=(const FGdiplusSession&) = delete;
    bool IsStarted() const { return Token != 0; }

private:
    ULONG_PTR Token = 0;
};

// Text of the ANSI code page as UTF-16.
std::wstring WidenAnsi(const std::string& Text);

// An image from a file path (converted in the ANSI code page), or from a resource of the program:
// raw data of a named type ("PNG"), or a bitmap resource. Empty when it cannot be loaded.
std::unique_ptr<Gdiplus::Image> LoadImageFile(const std::string& Path);
std::unique_ptr<Gdiplus::Image> LoadImageResource(UINT Id, const char* Type);
std::unique_ptr<Gdiplus::Image> LoadBitmapResource(UINT Id);
} // namespace Launcher
