// Closes the launcher's window in the launcher's tests as the taskbar's close command or Alt+F4 does: sends
// WM_SYSCOMMAND SC_CLOSE to the top-level window of the title that has an owner (the main dialog over its
// background).
//
//     LauncherCloseWindow.exe TITLE
#include <cstdio>
#include <cstring>
#include <windows.h>

namespace
{
struct FSearch
{
    const char* Title;
    HWND Found = nullptr;
};

BOOL CALLBACK TakeOwnedWindowOfTitle(HWND Window, LPARAM Parameter)
{
    auto* Search = reinterpret_cast<FSearch*>(Parameter);
    char Title[256] = {};
    GetWindowTextA(Window, Title, sizeof(Title));
    if (std::strcmp(Title, Search->Title) == 0 && GetWindow(Window, GW_OWNER))
    {
        Search->Found = Window;
        return FALSE;
    }
    return TRUE;
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
    if (ArgumentCount != 2)
    {
        std::fprintf(stderr, "usage: LauncherCloseWindow TITLE\n");
        return 2;
    }
    FSearch Search{Arguments[1]};
    EnumWindows(&TakeOwnedWindowOfTitle, reinterpret_cast<LPARAM>(&Search));
    if (!Search.Found)
    {
        std::fprintf(stderr, "no window titled %s\n", Arguments[1]);
        return 1;
    }
    PostMessageA(Search.Found, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}
