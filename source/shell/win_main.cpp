/*
 * Hands control straight to runApplication and returns its result as the exit code.
 */
#include "platform/win32.h"
#include "shell/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return runApplication();
}
