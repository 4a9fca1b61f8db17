#pragma once

#include <cstdint>

#include "resources/opengl.h"
#include "shell/gl_window.h"
#include "support/pixels.h"

// A real game window on the X display, set up as the game sets up its own: 800 x 600, OpenGL
// context current, viewport and defaults, shown. Input goes in as window messages through the
// window's own handler, the path by which the game receives it; pixels come back with
// glReadPixels. Needs DISPLAY to name a running X server.
class GlTestWindow {
public:
    GlTestWindow();
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;
    // Closes the window as the close box does and takes the quit that this posts off the queue.
    ~GlTestWindow();

    // False when the window or its OpenGL context could not be made.
    bool ready() const { return isReady; }
    GlWindow& window() { return glWindow; }

    // Client pixels, origin top-left, as WM_MOUSEMOVE carries them (x unsigned, y signed).
    void moveMouse(int x, int y);
    void pressLeft();
    void releaseLeft();
    void pressRight();
    void releaseRight();
    void pressKey(std::uint8_t code);
    void releaseKey(std::uint8_t code);

    // The whole viewport from `buffer`: GL_BACK for what a frame has drawn before endFrame,
    // GL_FRONT for what the last endFrame presented.
    Pixels readPixels(GLenum buffer = GL_BACK) const;

private:
    LPARAM mousePosition() const;

    GlWindow glWindow;
    bool isReady = false;
    int mouseX = 0;
    int mouseY = 0;
};

// Removes every message waiting in the thread's queue without handling it; true when WM_QUIT
// was among them.
bool takeQueuedMessages();
