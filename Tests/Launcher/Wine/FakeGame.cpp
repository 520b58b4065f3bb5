// Stands in for the game program in the launcher's tests: writes the command line it was started with
// to "game_command_line.txt" in its current folder, and the folder to "game_folder.txt"; every start
// adds a line to "game_starts.txt".
#include <cstdio>
#include <windows.h>

int main()
{
    if (std::FILE* File = std::fopen("game_command_line.txt", "w"))
    {
        std::fputs(GetCommandLineA(), File);
        std::fclose(File);
    }
    if (std::FILE* Starts = std::fopen("game_starts.txt", "a"))
    {
        std::fprintf(Starts, "%s\n", GetCommandLineA());
        std::fclose(Starts);
    }
    char Folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, Folder);
    if (std::FILE* File = std::fopen("game_folder.txt", "w"))
    {
        std::fputs(Folder, File);
        std::fclose(File);
    }
    return 0;
}
