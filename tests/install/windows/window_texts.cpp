// Lists what the visible top-level windows of the desktop show, for the installer's test under
// Wine: a line "window TITLE" for each, then a line "ID CLASS [x] TEXT" for each visible control
// in it (the mark only on a ticked check box), and ends.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// WM_GETTEXT rather than GetWindowText, which gives another process's controls' captions only:
// an edit field's text, for one, is its own.
std::string textOf(HWND window)
{
    char text[4096] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    std::string line = text;
    for (char& c : line) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return line;
}

BOOL CALLBACK listControl(HWND control, LPARAM)
{
    if (!IsWindowVisible(control)) {
        return TRUE;
    }
    char kind[64] = {};
    GetClassNameA(control, kind, sizeof kind);
    const bool ticked = std::string(kind) == "Button" && SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    std::printf("%d %s %s%s\n", GetDlgCtrlID(control), kind, ticked ? "[x] " : "", textOf(control).c_str());
    return TRUE;
}

BOOL CALLBACK listWindow(HWND window, LPARAM)
{
    if (IsWindowVisible(window)) {
        std::printf("window %s\n", textOf(window).c_str());
        EnumChildWindows(window, listControl, 0);
    }
    return TRUE;
}

}  // namespace

int main()
{
    EnumWindows(listWindow, 0);
    std::fflush(stdout);
    return 0;
}
