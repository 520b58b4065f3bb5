#include "Regions.h"

#include "Gdiplus.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace Launcher
{
namespace
{
HRGN RegionFromImage(Gdiplus::Image* Image, BYTE Threshold)
{
    if (!Image)
    {
        return nullptr;
    }
    const UINT Width = Image->GetWidth();
    const UINT Height = Image->GetHeight();
    Gdiplus::Bitmap Pixels(static_cast<INT>(Width), static_cast<INT>(Height), PixelFormat32bppARGB);
    {
        Gdiplus::Graphics Graphics(&Pixels);
        Graphics.DrawImage(Image, 0, 0, static_cast<INT>(Width), static_cast<INT>(Height));
    }
    Gdiplus::BitmapData Data{};
    Gdiplus::Rect Whole(0, 0, static_cast<INT>(Width), static_cast<INT>(Height));
    if (Pixels.LockBits(&Whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &Data) != Gdiplus::Ok)
    {
        return nullptr;
    }
    HRGN Region = ::CreateRectRgn(0, 0, 0, 0);
    for (UINT Y = 0; Y < Height; ++Y)
    {
        const auto* Row = static_cast<const BYTE*>(Data.Scan0) + static_cast<std::ptrdiff_t>(Y) * Data.Stride;
        UINT X = 0;
        while (X < Width)
        {
            while (X < Width && Row[X * 4 + 3] <= Threshold)
            {
                ++X;
            }
            const UINT Begin = X;
            while (X < Width && Row[X * 4 + 3] > Threshold)
            {
                ++X;
            }
            if (X > Begin)
            {
                HRGN Run = ::CreateRectRgn(static_cast<int>(Begin), static_cast<int>(Y), static_cast<int>(X),
                                           static_cast<int>(Y + 1));
                ::CombineRgn(Region, Region, Run, RGN_OR);
                ::DeleteObject(Run);
            }
        }
    }
    Pixels.UnlockBits(&Data);
    return Region;
}
} // namespace

HRGN RegionFromImageFile(const std::string& Path, BYTE Threshold)
{
    const std::unique_ptr<Gdiplus::Image> Image = LoadImageFile(Path);
    return RegionFromImage(Image.get(), Threshold);
}

HRGN RegionFromBitmapResource(UINT BitmapId, BYTE Threshold)
{
    const std::unique_ptr<Gdiplus::Image> Image = LoadBitmapResource(BitmapId);
    return RegionFromImage(Image.get(), Threshold);
}

bool WriteResourceToFile(UINT Id, const char* Type, const std::string& Path)
{
    HMODULE Module = ::GetModuleHandleA(nullptr);
    HRSRC Resource = ::FindResourceA(Module, MAKEINTRESOURCEA(Id), Type);
    if (!Resource)
    {
        return false;
    }
    const DWORD Size = ::SizeofResource(Module, Resource);
    const void* Data = ::LockResource(::LoadResource(Module, Resource));
    std::FILE* File = Data ? std::fopen(Path.c_str(), "wb") : nullptr;
    if (!File)
    {
        return false;
    }
    const bool bWritten = std::fwrite(Data, 1, Size, File) == Size;
    return std::fclose(File) == 0 && bWritten;
}

std::string ModuleFolder(HMODULE Module)
{
    std::vector<char> Path(MAX_PATH);
    DWORD Length = 0;
    while ((Length = ::GetModuleFileNameA(Module, Path.data(), static_cast<DWORD>(Path.size()))) == Path.size())
    {
        Path.resize(Path.size() * 2);
    }
    std::string Folder(Path.data(), Length);
    const std::size_t Separator = Folder.find_last_of("\\/");
    return Separator == std::string::npos ? std::string() : Folder.substr(0, Separator + 1);
}
} // namespace Launcher
