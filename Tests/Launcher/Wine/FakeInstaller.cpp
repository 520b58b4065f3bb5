// Stands in for a redistributable installer in the launcher's tests: adds its command line to
// "installer_runs.txt" in its current folder (the game root), then runs, as an installer does for a while,
// until "installers_may_end" appears there. A window program, as installers are: it opens no console.
#include <cstdio>
#include <windows.h>

namespace
{
constexpr DWORD PollMs = 20;
constexpr DWORD LongestRunMs = 120'000;
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (std::FILE* Runs = std::fopen("installer_runs.txt", "a"))
    {
        std::fprintf(Runs, "%s\n", GetCommandLineA());
        std::fclose(Runs);
    }
    for (DWORD Waited = 0; Waited < LongestRunMs; Waited += PollMs)
    {
        if (GetFileAttributesA("installers_may_end") != INVALID_FILE_ATTRIBUTES)
        {
            return 0;
        }
        Sleep(PollMs);
    }
    return 1;
}
