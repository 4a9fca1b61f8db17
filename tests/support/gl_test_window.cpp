/*
 * Drives a game window from inside the test's own process by calling its message handler directly,
 * with no trip through the message queue. The mouse position is kept between calls: moveMouse
 * stores it and the button messages carry the last one stored, so a test moves first and then
 * presses. Reading back turns OpenGL's bottom-up rows into the top-down order of Pixels.
 * Construction and destruction both empty the thread's queue, which all windows of the thread
 * share.
 */
#include "support/gl_test_window.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

GlTestWindow::GlTestWindow()
{
    // A quit left over from an earlier window must not end this one's test.
    takeQueuedMessages();
    // The chain stops at the first step that fails, so no later step runs on a window or context
    // that was not made.
    isReady = glWindow.create("Krallo test", WS_CAPTION | WS_SYSMENU, Size{800, 600}, nullptr,
                              nullptr) &&
              glWindow.initGl() && glWindow.setupViewport() && glWindow.setupGl();
    if (isReady) {
        glWindow.show(SW_SHOW);
    } else {
        std::fprintf(stderr, "no test window: %s\n", SDL_GetError());
    }
}

GlTestWindow::~GlTestWindow()
{
    glWindow.handleMessage(WM_CLOSE, 0, 0);
    takeQueuedMessages();
}

LPARAM GlTestWindow::mousePosition() const
{
    // Each coordinate keeps its low 16 bits: x = 5 and y = -1 pack to 0xFFFF0005, which the sign
    // extension turns into a negative LPARAM.
    const auto x = static_cast<std::uint32_t>(mouseX) & 0xFFFF;
    const auto y = static_cast<std::uint32_t>(mouseY) & 0xFFFF;
    // The y half is signed: sign-extend the 32-bit word so LPARAM holds what Windows gives.
    return static_cast<LPARAM>(static_cast<std::int32_t>((y << 16) | x));
}

void GlTestWindow::moveMouse(int x, int y)
{
    mouseX = x;
    mouseY = y;
    glWindow.handleMessage(WM_MOUSEMOVE, 0, mousePosition());
}

void GlTestWindow::pressLeft()
{
    // The key-state word names the button as held; the release sends 0, since the button is up by
    // then.
    glWindow.handleMessage(WM_LBUTTONDOWN, MK_LBUTTON, mousePosition());
}

void GlTestWindow::releaseLeft()
{
    glWindow.handleMessage(WM_LBUTTONUP, 0, mousePosition());
}

void GlTestWindow::pressRight()
{
    glWindow.handleMessage(WM_RBUTTONDOWN, MK_RBUTTON, mousePosition());
}

void GlTestWindow::releaseRight()
{
    glWindow.handleMessage(WM_RBUTTONUP, 0, mousePosition());
}

void GlTestWindow::pressKey(std::uint8_t code)
{
    glWindow.handleMessage(WM_KEYDOWN, code, 1);
}

void GlTestWindow::releaseKey(std::uint8_t code)
{
    // Repeat count 1 with bits 30 and 31 set, which mark a key that was down and is now going up.
    glWindow.handleMessage(WM_KEYUP, code, static_cast<LPARAM>(0xC0000001u));
}

Pixels GlTestWindow::readPixels(GLenum buffer) const
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glReadBuffer(buffer);
    // Rows must come without padding to fit the buffer: with OpenGL's default alignment of 4, a
    // width of 801 would take 2404 bytes a row instead of 2403.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
    Pixels pixels(width, height);
    for (int row = 0; row < height; ++row) {
        // OpenGL's rows run bottom first.
        const std::uint8_t* from = bytes.data() + static_cast<std::size_t>(height - 1 - row) *
                                                      static_cast<std::size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            pixels.set(x, row, Rgb{from[0], from[1], from[2]});
            from += 3;
        }
    }
    return pixels;
}

bool takeQueuedMessages()
{
    bool quit = false;
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        // A quit is remembered while the loop goes on, so the queue is emptied in either case.
        quit = quit || message.message == WM_QUIT;
    }
    return quit;
}
