// A Windows program whose ending the Wine wrapper's test chooses:
//   ExitProbe exit N     returns N
//   ExitProbe print TEXT writes TEXT and a line break to standard output, returns 0
//   ExitProbe crash      writes through a null pointer (an access violation)
//   ExitProbe mutex NAME returns 0 when a program holds the named mutex, 1 when none does
//   ExitProbe icon FILE N returns 0 when the program FILE carries icon resource N, 1 when it does not
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <windows.h>

namespace
{
constexpr WORD GroupIconResourceType = 14; // RT_GROUP_ICON: the icon as LoadIcon finds it
}

int main(int ArgCount, char** Args)
{
    const std::string_view Action = ArgCount > 1 ? Args[1] : "";
    if (Action == "exit" && ArgCount > 2)
    {
        return std::atoi(Args[2]);
    }
    if (Action == "print" && ArgCount > 2)
    {
        std::printf("%s\n", Args[2]);
        return 0;
    }
    if (Action == "mutex" && ArgCount > 2)
    {
        HANDLE Mutex = ::OpenMutexA(SYNCHRONIZE, FALSE, Args[2]);
        if (!Mutex)
        {
            return 1;
        }
        ::CloseHandle(Mutex);
        return 0;
    }
    if (Action == "icon" && ArgCount > 3)
    {
        HMODULE Program = ::LoadLibraryExA(Args[2], nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (!Program)
        {
            return 1;
        }
        const bool bFound = ::FindResourceA(Program, MAKEINTRESOURCEA(std::atoi(Args[3])),
                                            MAKEINTRESOURCEA(GroupIconResourceType)) != nullptr;
        ::FreeLibrary(Program);
        return bFound ? 0 : 1;
    }
    if (Action == "crash")
    {
        // Both volatile: with only the pointer so, GCC at -O3 drops the write and the program exits 0.
        volatile int* volatile Target = nullptr;
        *Target = 1;
        return 0;
    }
    std::fprintf(stderr, "usage: ExitProbe exit N | print TEXT | crash | mutex NAME | icon FILE N\n");
    return 2;
}
