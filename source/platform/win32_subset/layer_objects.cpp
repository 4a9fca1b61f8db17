// The module, cursor, icon and brush handles: objects that only need to be told apart.

#include "platform/win32_subset/layer_state.h"

HMODULE GetModuleHandleA(LPCSTR)
{
    return &layerState().programModule;  // the one module: the program
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR)
{
    return &layerState().cursorObject;
}

HANDLE LoadImageA(HINSTANCE, LPCSTR, UINT, int, int, UINT)
{
    return &layerState().iconObject;  // the window manager's icon comes from the desktop entry
}

int GetSystemMetrics(int index)
{
    // Only the icon sizes are asked for; the windows of the layer show no icon of their own.
    return index == SM_CXSMICON || index == SM_CYSMICON ? 16 : 32;
}

void InitCommonControls()
{
}

HBRUSH CreateSolidBrush(COLORREF)
{
    return &layerState().brushObject;  // the layer paints nothing: the game draws every pixel with OpenGL
}
