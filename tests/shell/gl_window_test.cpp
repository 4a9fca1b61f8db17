// The game window's answers to its messages, and its live input state.

#include <gtest/gtest.h>

#include "platform/win32.h"
#include "shell/gl_window.h"

namespace {

// Builds a mouse or size lParam with x in the low word and y in the high word. The masks cut a
// negative number to its 16 bits, so -2 becomes 0xFFFE and does not spill into the other half:
// packed(65535, -2) is 0xFFFEFFFF.
LPARAM packed(int x, int y)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(x) & 0xFFFFu) |
                               ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16));
}

// Takes messages off the queue up to and including the first WM_QUIT and drops them undispatched.
// Asking therefore uses up the answer: a second call reports false unless another quit has been
// posted.
bool quitPosted()
{
    MSG message{};
    bool quit = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        quit = quit || message.message == WM_QUIT;
        if (message.message == WM_QUIT) {
            break;
        }
    }
    return quit;
}

// One message and the state expected after it. Where key is -1 the keyAfter value is not looked
// at.
struct InputCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int key;  // the key entry to look at, or -1
    std::uint8_t keyAfter;
    std::uint8_t leftAfter;
    std::uint8_t rightAfter;
};

// Each row runs on a window whose key 0x41 and left button are already down.
TEST(GlWindowMessages, RecordKeysAndButtonsAsTheTableSays)
{
    // The starting state makes "no change" visible: a system key up leaves 0x41 at 1 and a system
    // key down leaves 0x43 at 0, so neither touches the table. The right double click leaves its
    // button at 0, so it does not count as a press. Bit 30 in the repeat row is Windows' mark for
    // a key that was already down.
    const InputCase cases[] = {
        {"key down", WM_KEYDOWN, 0x42, 0, 0x42, 1, 1, 0},
        {"key up", WM_KEYUP, 0x41, 0, 0x41, 0, 1, 0},
        {"repeat", WM_KEYDOWN, 0x41, 1 << 30, 0x41, 1, 1, 0},
        {"system key down", WM_SYSKEYDOWN, 0x43, 0, 0x43, 0, 1, 0},
        {"system key up", WM_SYSKEYUP, 0x41, 0, 0x41, 1, 1, 0},
        {"left up", WM_LBUTTONUP, 0, 0, -1, 0, 0, 0},
        {"left down", WM_LBUTTONDOWN, 0, 0, -1, 0, 1, 0},
        {"right down", WM_RBUTTONDOWN, 0, 0, -1, 0, 1, 1},
        {"right up", WM_RBUTTONUP, 0, 0, -1, 0, 1, 0},
        {"left double click", WM_LBUTTONDBLCLK, 0, 0, -1, 0, 1, 0},
        {"right double click", WM_RBUTTONDBLCLK, 0, 0, -1, 0, 1, 0},
        {"key 255", WM_KEYDOWN, 0xFF, 0, 0xFF, 1, 1, 0},
    };
    for (const InputCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        // A new window for each row, so no row inherits state from the one before. It is never
        // created as a system window, and its input state is recorded all the same.
        GlWindow window;
        window.handleMessage(WM_KEYDOWN, 0x41, 0);
        window.handleMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        window.handleMessage(entry.message, entry.wParam, entry.lParam);
        if (entry.key >= 0) {
            EXPECT_EQ(window.keyDown(static_cast<std::uint8_t>(entry.key)), entry.keyAfter);
        }
        EXPECT_EQ(window.buttons().left, entry.leftAfter);
        EXPECT_EQ(window.buttons().right, entry.rightAfter);
    }
}

TEST(GlWindowMessages, ADoubleClickReleaseLeavesTheButtonUp)
{
    // Windows sends down, up, double click, up for a double click: the button is down once.
    GlWindow window;
    window.handleMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    window.handleMessage(WM_LBUTTONUP, 0, 0);
    window.handleMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    // The double click comes in place of a second down message and does not set the button, so it
    // stays up even before the last release.
    EXPECT_EQ(window.buttons().left, 0);
    window.handleMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(window.buttons().left, 0);
}

TEST(GlWindowMessages, MouseMovesRecordTheClientPosition)
{
    GlWindow window;
    window.handleMessage(WM_MOUSEMOVE, 0, packed(123, 456));
    EXPECT_EQ(window.mousePosition().x, 123);
    EXPECT_EQ(window.mousePosition().y, 456);
    window.handleMessage(WM_MOUSEMOVE, 0, packed(799, 599));
    EXPECT_EQ(window.mousePosition().x, 799);
    EXPECT_EQ(window.mousePosition().y, 599);
    // x is the unsigned low word, y the signed high word.
    window.handleMessage(WM_MOUSEMOVE, 0, packed(65535, -2));
    EXPECT_EQ(window.mousePosition().x, 65535);
    EXPECT_EQ(window.mousePosition().y, -2);
}

TEST(GlWindowMessages, CopyKeysCopiesTheWholeTable)
{
    GlWindow window;
    // Codes 0 and 0xFF are the two ends of the table, where a copy one entry short or shifted
    // would show.
    window.handleMessage(WM_KEYDOWN, 0, 0);
    window.handleMessage(WM_KEYDOWN, 0x5A, 0);
    window.handleMessage(WM_KEYDOWN, 0xFF, 0);
    std::uint8_t table[256];
    // Filled with 7, a value the window never stores here, so an entry that copyKeys skips fails
    // the check instead of passing for a key that is up.
    std::fill(std::begin(table), std::end(table), std::uint8_t{7});
    window.copyKeys(table);
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(table[code], code == 0 || code == 0x5A || code == 0xFF ? 1 : 0);
    }
}

TEST(GlWindowMessages, CreateAnswersZeroAndDestroyPostsTheQuit)
{
    GlWindow window;
    quitPosted();  // nothing left over from other tests
    // Zero lets Windows go on creating the window, whereas -1 would make the creation fail.
    EXPECT_EQ(window.handleMessage(WM_CREATE, 0, 0), 0);
    EXPECT_FALSE(quitPosted());
    EXPECT_EQ(window.handleMessage(WM_DESTROY, 0, 0), 0);
    EXPECT_TRUE(quitPosted());
}

TEST(GlWindowMessages, WithoutASystemWindowTheFrameStepsReportFalse)
{
    GlWindow window;
    // These steps need a device context, which a window that was never created lacks; they must
    // report that by returning false.
    EXPECT_FALSE(window.setupViewport());
    EXPECT_FALSE(window.setupGl());
    EXPECT_FALSE(window.endFrame());
    EXPECT_FALSE(window.isValid());
    EXPECT_EQ(window.handleMessage(WM_SIZE, 0, packed(10, 10)), 0);  // ignored without a window
    window.show(SW_SHOW);  // harmless
    window.destroy();
}

}  // namespace
