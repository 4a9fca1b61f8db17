// Device contexts and the pixel format: a window is its own device context, and the layer offers
// the one format of the surface made with the window.

#include "platform/win32.h"

HDC GetDC(HWND window)
{
    return IsWindow(window) ? window : nullptr;
}

int ReleaseDC(HWND, HDC)
{
    return 1;
}

int ChoosePixelFormat(HDC deviceContext, const PIXELFORMATDESCRIPTOR* descriptor)
{
    if (!IsWindow(deviceContext) || descriptor == nullptr) {
        return 0;
    }
    const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if ((descriptor->dwFlags & needed) != needed || descriptor->iPixelType != PFD_TYPE_RGBA) {
        return 0;
    }
    return 1;
}

BOOL SetPixelFormat(HDC deviceContext, int format, const PIXELFORMATDESCRIPTOR*)
{
    return IsWindow(deviceContext) && format == 1 ? TRUE : FALSE;
}
