// Holds a file open with no sharing, as a running game or a scanner does, in the launcher's tests:
//
//     LauncherFileHolder.exe PATH
//
// prints "held" once the file is open and keeps it until its standard input ends.
#include <cstdio>
#include <windows.h>

int main(int ArgumentCount, char** Arguments)
{
    if (ArgumentCount != 2)
    {
        std::fprintf(stderr, "usage: LauncherFileHolder PATH\n");
        return 2;
    }
    const HANDLE File =
        CreateFileA(Arguments[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (File == INVALID_HANDLE_VALUE)
    {
        std::fprintf(stderr, "cannot open %s (error %lu)\n", Arguments[1], GetLastError());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    char Ignored[64];
    while (std::fgets(Ignored, sizeof(Ignored), stdin))
    {
    }
    CloseHandle(File);
    return 0;
}
