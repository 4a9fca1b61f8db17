// The OpenGL context and the frame, on a real window and the real renderer.

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/win32.h"
#include "shell/gl_context.h"
#include "shell/gl_window.h"

namespace {

// Gives each test a real window with a 200 by 100 client area and a current OpenGL context. Tests
// draw into the back buffer and read it back before anything swaps it, so the counts do not depend
// on what the screen shows.
class RealGlWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here skips the test body, but TearDown still runs and so cannot take a
        // window for granted.
        ASSERT_TRUE(window.create("gl test", WS_CAPTION | WS_SYSMENU, Size{200, 100}, nullptr,
                                  nullptr));
        ASSERT_TRUE(window.initGl());
        ASSERT_TRUE(window.setupViewport());
        ASSERT_TRUE(window.setupGl());
        window.show(SW_SHOW);
    }

    void TearDown() override
    {
        // The close test has already destroyed its window by now, and a second WM_CLOSE must not
        // go to it.
        if (window.isValid()) {
            window.handleMessage(WM_CLOSE, 0, 0);
        }
        drainMessages();
    }

    static void drainMessages()
    {
        MSG message{};
        // PeekMessageA has already removed the WM_QUIT when the comparison ends the loop. Closing
        // the window posts that quit, and left in the queue it could end up in a later test.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT) {
            DispatchMessageA(&message);
        }
    }

    // The back buffer, bottom row first.
    static std::vector<std::uint8_t> backBuffer(int width, int height)
    {
        // Four bytes a pixel: 200 by 100 gives 80000 bytes.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4);
        glReadBuffer(GL_BACK);
        // Rows are packed without padding, which the size of the vector relies on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Compares red, green and blue exactly and ignores alpha, so callers use colours of 0 and 1,
    // which come back as 0 and 255 without rounding.
    static int countPixels(const std::vector<std::uint8_t>& pixels, std::uint8_t red,
                           std::uint8_t green, std::uint8_t blue)
    {
        int count = 0;
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
            count += pixels[i] == red && pixels[i + 1] == green && pixels[i + 2] == blue ? 1 : 0;
        }
        return count;
    }

    // The corners at -1 and 1 are the edges of the viewport only while both matrices are the
    // identity, so a test that moves the modelview does so after this call.
    static void fullWindowQuad(float red, float green, float blue)
    {
        glColor3f(red, green, blue);
        glBegin(GL_QUADS);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
    }

    GlWindow window;
};

TEST_F(RealGlWindow, TheViewportSpansTheClientAreaWithIdentityMatrices)
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 200);
    EXPECT_EQ(viewport[3], 100);
    GLfloat matrix[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, matrix);
    // The diagonal of a 4 by 4 matrix stored in a row is at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(matrix[i], i % 5 == 0 ? 1.0f : 0.0f);
    }
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    // Starts at -1 so that a query that writes nothing cannot pass for zero depth bits.
    GLint depthBits = -1;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_EQ(depthBits, 0);
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    EXPECT_EQ(doubleBuffered, GL_TRUE);
}

TEST_F(RealGlWindow, AQuadFromCornerToCornerCoversEveryPixel)
{
    fullWindowQuad(1, 1, 1);
    const auto pixels = backBuffer(200, 100);
    EXPECT_EQ(countPixels(pixels, 255, 255, 255), 200 * 100);
}

TEST_F(RealGlWindow, LaterDrawingCoversEarlierDrawing)
{
    fullWindowQuad(1, 0, 0);
    // Both quads lie at depth 0. Under OpenGL's default depth comparison, "less", a depth test
    // would reject this second one and leave the window red.
    fullWindowQuad(0, 0, 1);
    EXPECT_EQ(countPixels(backBuffer(200, 100), 0, 0, 255), 200 * 100);
}

TEST_F(RealGlWindow, AfterPresentTheBackBufferIsBlackAndTheModelviewReset)
{
    fullWindowQuad(1, 1, 1);
    // Moves the modelview after the drawing, so the quad is unaffected and endFrame has something
    // to reset.
    glTranslatef(0.5f, 0, 0);
    ASSERT_TRUE(window.endFrame());
    EXPECT_EQ(countPixels(backBuffer(200, 100), 0, 0, 0), 200 * 100);
    GLfloat matrix[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    // Matrices are stored by column, so element 12 is the x translation; it would still be 0.5
    // without the reset.
    EXPECT_EQ(matrix[12], 0.0f);
}

TEST_F(RealGlWindow, ASizeMessageWithHeightZeroSetsAViewportOnePixelHigh)
{
    window.handleMessage(WM_SIZE, 0, 300);  // width 300, height 0
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 300);
    EXPECT_EQ(viewport[3], 1);
    window.handleMessage(WM_SIZE, 0, 0);  // width 0 stays 0
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 0);
    EXPECT_EQ(viewport[3], 1);
}

TEST_F(RealGlWindow, CloseReleasesTheContextDestroysTheWindowAndPostsTheQuit)
{
    // Without a current context at the start, the null check after the close would prove nothing.
    ASSERT_NE(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(window.handleMessage(WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_FALSE(window.isValid());
    MSG message{};
    bool quit = false;
    // Testing quit first stops the loop before another peek can overwrite the message, whose
    // wParam, the exit code, is checked below.
    while (!quit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        quit = message.message == WM_QUIT;
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(message.wParam, 0u);
}

TEST(GlContextLifecycle, ReleaseBeforeCreateAndTwiceIsHarmless)
{
    GlContext context;
    context.release();
    context.release();
    // A create that fails must leave the object in a state that the release below can still
    // handle.
    EXPECT_FALSE(context.create(nullptr)) << "no window, no device context";
    context.release();
}

TEST_F(RealGlWindow, ReleaseTwiceIsHarmless)
{
    // A further context on the window that already has one from SetUp; TearDown closes that window
    // after both releases.
    GlContext second;
    ASSERT_TRUE(second.create(window.windowHandle()));
    second.release();
    second.release();
}

}  // namespace
