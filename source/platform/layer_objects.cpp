// The module, cursor and brush handles: objects that only need to be told apart.

#include "platform/layer_state.h"

HMODULE GetModuleHandleA(LPCSTR)
{
    return &layerState().programModule;  // the one module: the program
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR)
{
    return &layerState().cursorObject;
}

void InitCommonControls()
{
}

HBRUSH CreateSolidBrush(COLORREF)
{
    return &layerState().brushObject;  // the layer paints nothing: the game draws every pixel with OpenGL
}
