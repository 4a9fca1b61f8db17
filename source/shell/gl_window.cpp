/*
 * Turns window messages into stored input state and passes the OpenGL work on to the context.
 * handleMessage writes two sets of bytes, the live state and the presses, and the getters read
 * them between messages. The window has to exist before initGl, and the context that initGl makes
 * has to be current before the viewport, default and frame calls can draw.
 */
#include "shell/gl_window.h"

#include <cstring>

namespace {

// The low 16 bits, unsigned.
std::int32_t lowWord(LPARAM lParam)
{
    return static_cast<std::int32_t>(lParam & 0xFFFF);
}

// The 32-bit value shifted right by 16 with its sign kept.
std::int32_t highWordSigned(LPARAM lParam)
{
    // A high word of 0xFFF6 gives -10, not 65526; the cast to 32 bits first drops the upper half
    // of a 64-bit LPARAM.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(lParam)) >> 16;
}

}  // namespace

GlWindow::GlWindow()
{
    std::memset(keys, 0, sizeof keys);
    std::memset(pressedKeys, 0, sizeof pressedKeys);
}

LRESULT GlWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        if (handle != nullptr) {
            context.resize(lowWord(lParam), highWordSigned(lParam));
        }
        return 0;
    case WM_PAINT:
        ValidateRect(handle, nullptr);  // the frame loop draws; painting only validates
        break;
    case WM_CLOSE:
        context.release();  // while the window still exists
        destroy();
        return 0;
    case WM_KEYDOWN:
        keys[wParam & 0xFF] = 1;
        // Windows repeats WM_KEYDOWN while a key is held, so a held key can be recorded again
        // after forgetPresses(). The mask keeps the index inside the 256 bytes.
        pressedKeys[wParam & 0xFF] = 1;
        break;
    case WM_KEYUP:
        keys[wParam & 0xFF] = 0;
        break;
    case WM_MOUSEMOVE:
        mouseX = lowWord(lParam);
        mouseY = highWordSigned(lParam);
        break;
    case WM_LBUTTONDOWN:
        leftButton = 1;
        pressedLeft = 1;
        break;
    case WM_LBUTTONUP:
        leftButton = 0;
        break;
    case WM_RBUTTONDOWN:
        rightButton = 1;
        pressedRight = 1;
        break;
    case WM_RBUTTONUP:
        rightButton = 0;
        break;
    default:
        break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

bool GlWindow::initGl()
{
    return context.create(handle);
}

bool GlWindow::setupViewport()
{
    if (handle == nullptr) {
        return false;
    }
    RECT rect{};
    clientRect(rect);
    context.resize(rect.right - rect.left, rect.bottom - rect.top);
    return true;
}

bool GlWindow::setupGl()
{
    if (handle == nullptr) {
        return false;
    }
    context.setDefaults();
    return true;
}

bool GlWindow::endFrame()
{
    if (handle == nullptr) {
        return false;
    }
    context.present();
    return true;
}

void GlWindow::copyKeys(std::uint8_t (&target)[256]) const
{
    std::memcpy(target, keys, sizeof keys);
}

void GlWindow::forgetPresses()
{
    // The live bytes stay as they are, so a key still held goes on reading as down.
    std::memset(pressedKeys, 0, sizeof pressedKeys);
    pressedLeft = 0;
    pressedRight = 0;
}
