#include "platform/win32.h"

// The Windows entry point, called with empty arguments; -1 leaves the process as 255.
int main()
{
    char commandLine[] = "";
    return WinMain(nullptr, nullptr, commandLine, 0);
}
