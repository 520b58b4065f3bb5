#include "Gdiplus.h"

#include <cstring>

namespace Launcher
{
FGdiplusSession::FGdiplusSession()
{
    // Version 1, no debug callback, GDI+'s background thread not suppressed.
    Gdiplus::GdiplusStartupInput Input;
    if (Gdiplus::GdiplusStartup(&Token, &Input, nullptr) != Gdiplus::Ok)
    {
        Token = 0;
    }
}

FGdiplusSession::~FGdiplusSession()
{
    if (Token != 0)
    {
        Gdiplus::GdiplusShutdown(Token);
    }
}

std::wstring WidenAnsi(const std::string& Text)
{
    if (Text.empty())
    {
        return {};
    }
    const int Length = ::MultiByteToWideChar(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
    std::wstring Wide(static_cast<std::size_t>(Length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), Wide.data(), Length);
    return Wide;
}

namespace
{
std::unique_ptr<Gdiplus::Image> KeepIfLoaded(Gdiplus::Image* Image)
{
    std::unique_ptr<Gdiplus::Image> Owned(Image);
    if (Owned && Owned->GetLastStatus() != Gdiplus::Ok)
    {
        Owned.reset();
    }
    return Owned;
}
} // namespace

std::unique_ptr<Gdiplus::Image> LoadImageFile(const std::string& Path)
{
    return KeepIfLoaded(Gdiplus::Image::FromFile(WidenAnsi(Path).c_str()));
}

std::unique_ptr<Gdiplus::Image> LoadImageResource(UINT Id, const char* Type)
{
    HMODULE Module = ::GetModuleHandleA(nullptr);
    HRSRC Resource = ::FindResourceA(Module, MAKEINTRESOURCEA(Id), Type);
    if (!Resource)
    {
        return nullptr;
    }
    const DWORD Size = ::SizeofResource(Module, Resource);
    const void* Data = ::LockResource(::LoadResource(Module, Resource));
    if (!Data || Size == 0)
    {
        return nullptr;
    }
    // The stream owns a copy: GDI+ reads the image lazily, for as long as it lives.
    HGLOBAL Copy = ::GlobalAlloc(GMEM_MOVEABLE, Size);
    if (!Copy)
    {
        return nullptr;
    }
    std::memcpy(::GlobalLock(Copy), Data, Size);
    ::GlobalUnlock(Copy);
    IStream* Stream = nullptr;
    if (::CreateStreamOnHGlobal(Copy, TRUE, &Stream) != S_OK)
    {
        ::GlobalFree(Copy);
        return nullptr;
    }
    std::unique_ptr<Gdiplus::Image> Image = KeepIfLoaded(Gdiplus::Image::FromStream(Stream));
    Stream->Release();
    return Image;
}

std::unique_ptr<Gdiplus::Image> LoadBitmapResource(UINT Id)
{
    HBITMAP Bitmap = static_cast<HBITMAP>(
        ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(Id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!Bitmap)
    {
        return nullptr;
    }
    std::unique_ptr<Gdiplus::Image> Image = KeepIfLoaded(Gdiplus::Bitmap::FromHBITMAP(Bitmap, nullptr));
    ::DeleteObject(Bitmap);
    return Image;
}
} // namespace Launcher
