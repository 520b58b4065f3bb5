// A message library whose entry point leaves a mark, for the test that the launcher reads its message
// library without running it.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID)
{
    if (Reason == DLL_PROCESS_ATTACH)
    {
        SetEnvironmentVariableA("VANTOR_TEXT_LIBRARY_RAN", "1");
    }
    return TRUE;
}
