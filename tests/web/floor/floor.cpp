// The benchmark's floor: the least a frame of the game can cost in the page. The same layer, the
// same loop shape and buffer swap, and one full-window textured quad per frame.

#include <cstdint>
#include <vector>

#include "platform/win32.h"

namespace {

// Cleared by floorProc when the window is destroyed, which ends WinMain's loop at its next test.
bool running = true;

LRESULT CALLBACK floorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        running = false;
        PostQuitMessage(0);
        return 0;
    }
    // The default handling of WM_CLOSE destroys the window, and that brings the WM_DESTROY handled
    // above.
    return DefWindowProcA(window, message, wParam, lParam);
}

// A picture of the backdrop's size, so that the texture costs what the backdrop's does.
GLuint makeTexture()
{
    constexpr int width = 2048;
    constexpr int height = 512;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // All three bytes of a pixel get the same value, a grey that wraps after 250. As 2048 is 8
        // x 251 + 40, each row starts 40 steps further on than the one below it.
        pixels[i] = static_cast<std::uint8_t>((i / 3) % 251);
    }
    GLuint name = 0;
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // Only level 0 is uploaded. The default minifying filter needs mipmaps, and without them the
    // texture would be incomplete and not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = floorProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "Floor";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "Floor", "Floor", WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT,
                                  800, 600, nullptr, nullptr, windowClass.hInstance, nullptr);
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.cColorBits = 32;
    HDC deviceContext = GetDC(window);
    // The window is tested first, so after a failed creation no pixel format is set on the context
    // that GetDC(nullptr) gives, which is the screen's.
    if (window == nullptr ||
        !SetPixelFormat(deviceContext, ChoosePixelFormat(deviceContext, &format), &format)) {
        return -1;
    }
    HGLRC context = wglCreateContext(deviceContext);
    if (context == nullptr || !wglMakeCurrent(deviceContext, context)) {
        return -1;
    }
    ShowWindow(window, SW_SHOW);
    glViewport(0, 0, 800, 600);
    // The returned name is not needed: the texture stays bound and texturing stays enabled for
    // every frame.
    makeTexture();

    MSG message{};
    while (running) {
        // Takes one message a pass and draws only once the queue is empty, so waiting input delays
        // a frame.
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                break;
            }
            DispatchMessageA(&message);
            continue;
        }
        // No matrix is ever set, so these are clip coordinates and -1 to 1 spans the whole
        // viewport.
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(-1.0f, -1.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(1.0f, -1.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(1.0f, 1.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(-1.0f, 1.0f);
        glEnd();
        SwapBuffers(deviceContext);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    return static_cast<int>(message.wParam);
}
