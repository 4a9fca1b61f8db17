// Windows' input rules and the window records of the Win32 subset, as every backend reaches them:
// SDL's events (sdl/sdl_events.cpp) and the page's (web/web_messages.cpp, web_text_field.cpp)
// are told to these calls as plain facts. Built with a backend of the test's own
// (test_backend.cpp), so a table row is the facts a backend gives and the message Windows posts.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win32_subset/window_input.h"
#include "test_backend.h"

namespace {

// Two live windows that differ only in class style, so a test can show what CS_DBLCLKS changes.
// The layer is global and outlives a test, so the fixture has to clear what one test could leave
// for the next.
class Win32Subset : public testing::Test {
protected:
    void SetUp() override
    {
        // A press remembered from the test before could otherwise turn this test's first press
        // into a double click.
        testLayer.clicks = ClickSeries{};
        window = makeTestWindow(CS_DBLCLKS);
        plainWindow = makeTestWindow(0);
    }

    // A test may already have destroyed either window: the second DestroyWindow then returns FALSE
    // and changes nothing. The last call empties whatever is still queued.
    void TearDown() override
    {
        DestroyWindow(window);
        DestroyWindow(plainWindow);
        takeMessages();
    }

    HWND window = nullptr;
    HWND plainWindow = nullptr;
};

struct KeyCase {
    const char* name;
    KeyChange key;
    UINT message;
    std::uint32_t flags;  // lParam
};

// On a release Windows sets bit 30, the key was down before, and bit 31, the key is going up. A
// held key's repeat sets bit 30 alone.
constexpr std::uint32_t upBits = (1u << 30) | (1u << 31);
// Bit 29 tells that Alt is held. It is independent of the message kind: F10 alone is a system key
// without it, and Ctrl+Alt+X is a plain key with it.
constexpr std::uint32_t altBit = 1u << 29;

// Leaves the repeat flag and the scan code at their defaults; the rows that need them set them
// afterwards.
KeyChange key(WPARAM code, bool down, bool alt = false, bool ctrl = false, bool altGraph = false)
{
    KeyChange change;
    change.code = code;
    change.down = down;
    change.altHeld = alt;
    change.ctrlHeld = ctrl;
    change.altGraph = altGraph;
    return change;
}

TEST_F(Win32Subset, KeysBecomeKeyOrSystemKeyMessagesWithWindowsFlags)
{
    KeyChange repeated = key('B', true);
    repeated.repeat = true;
    KeyChange scanned = key('A', true);
    scanned.scanCode = 0x1E;
    KeyChange wideScan = key('A', false);
    wideScan.scanCode = 0x11E;  // a system's code beyond the 8 bits that lParam holds
    // The rows fix these rules: Alt without Ctrl makes a system key, F10 is one by itself, and
    // AltGr makes a plain key even with Alt held. The held flags describe the state after the
    // change, so releasing Ctrl is told with ctrlHeld false and, with Alt still down, gives
    // WM_SYSKEYUP. For the wide scan code, 0x11E is cut to 0x1E, and the whole lParam is
    // 0xC01E0001.
    const KeyCase cases[] = {
        {"a", key('A', true), WM_KEYDOWN, 1u},
        {"a up", key('A', false), WM_KEYUP, 1u | upBits},
        {"a held: a repeat", repeated, WM_KEYDOWN, 1u | (1u << 30)},
        {"a with its scan code", scanned, WM_KEYDOWN, 1u | (0x1Eu << 16)},
        {"the scan code's low 8 bits", wideScan, WM_KEYUP, 1u | (0x1Eu << 16) | upBits},
        {"shift", key(VK_SHIFT, true), WM_KEYDOWN, 1u},
        {"F10", key(VK_F10, true), WM_SYSKEYDOWN, 1u},
        {"F10 up", key(VK_F10, false), WM_SYSKEYUP, 1u | upBits},
        {"alt x", key('X', true, true), WM_SYSKEYDOWN, 1u | altBit},
        {"alt x up", key('X', false, true), WM_SYSKEYUP, 1u | altBit | upBits},
        {"alt", key(VK_MENU, true, true), WM_SYSKEYDOWN, 1u | altBit},
        {"alt f4", key(VK_F4, true, true), WM_SYSKEYDOWN, 1u | altBit},
        {"ctrl alt x: a plain key", key('X', true, true, true), WM_KEYDOWN, 1u | altBit},
        {"ctrl alt x up", key('X', false, true, true), WM_KEYUP, 1u | altBit | upBits},
        {"alt with ctrl held", key(VK_MENU, true, true, true), WM_KEYDOWN, 1u | altBit},
        {"ctrl up, alt still held", key(VK_CONTROL, false, true), WM_SYSKEYUP, 1u | altBit | upBits},
        {"then alt up", key(VK_MENU, false), WM_KEYUP, 1u | upBits},
        {"altgr e", key('E', true, false, false, true), WM_KEYDOWN, 1u},
        {"alt with altgr", key('E', true, true, false, true), WM_KEYDOWN, 1u | altBit},
    };
    for (const KeyCase& row : cases) {
        SCOPED_TRACE(row.name);
        testLayer.ticks = 1234;
        postKey(window, row.key);
        // Taking the messages also empties the queue, so a row cannot see those of the row before.
        const std::vector<MSG> messages = takeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].hwnd, window);
        EXPECT_EQ(messages[0].message, row.message);
        EXPECT_EQ(messages[0].wParam, row.key.code);
        // Comparing 32 bits keeps the result independent of how bit 31 is extended where LPARAM is
        // wider.
        EXPECT_EQ(static_cast<std::uint32_t>(messages[0].lParam), row.flags);
        EXPECT_EQ(messages[0].time, 1234u);
    }
}

// One press and whether it should complete a double click. Button 0 is the left one, 1 the right.
struct Press {
    int button;
    int x;
    int y;
    std::uint32_t time;
    bool isDouble;
};

struct ClickCase {
    const char* name;
    std::vector<Press> presses;
};

// A press is double when it follows one of the same button by at most 500 ms and at most 2 pixels
// away on each axis. A double click ends the series, so the third quick press is single and the
// fourth double again. A press that fails the test starts a new series: 2000 is too late after
// 1000, but 2100 pairs with 2000. Across the wrap, 0x10 minus 0xFFFFFF00 is 0x110 in unsigned
// arithmetic, or 272 ms.
const ClickCase clickCases[] = {
    {"two quick presses in place", {{0, 10, 10, 1000, false}, {0, 10, 10, 1200, true}}},
    {"at the time limit", {{0, 10, 10, 1000, false}, {0, 10, 10, 1500, true}}},
    {"past the time limit", {{0, 10, 10, 1000, false}, {0, 10, 10, 1501, false}}},
    {"two pixels away", {{0, 10, 10, 1000, false}, {0, 12, 8, 1100, true}}},
    {"three pixels away", {{0, 10, 10, 1000, false}, {0, 13, 10, 1100, false}}},
    {"the other button", {{0, 10, 10, 1000, false}, {1, 10, 10, 1100, false}}},
    {"left, right, left: three presses",
     {{0, 40, 40, 1000, false}, {1, 40, 40, 1100, false}, {0, 40, 40, 1200, false}}},
    {"right, right, right",
     {{1, 40, 40, 1000, false}, {1, 40, 40, 1100, true}, {1, 40, 40, 1200, false}}},
    {"a third press starts again",
     {{0, 10, 10, 1000, false}, {0, 10, 10, 1100, true}, {0, 10, 10, 1200, false},
      {0, 10, 10, 1300, true}}},
    {"a slow press may begin a series",
     {{0, 10, 10, 1000, false}, {0, 10, 10, 2000, false}, {0, 10, 10, 2100, true}}},
    {"across the counter's wrap",
     {{0, 5, 5, 0xFFFFFF00u, false}, {0, 5, 5, 0x00000010u, true}}},
};

TEST(ClickSeries, PressesBecomeDoubleClicksAsOnWindows)
{
    for (const ClickCase& row : clickCases) {
        SCOPED_TRACE(row.name);
        // A fresh series for each row, while the presses within a row build on each other.
        ClickSeries series;
        for (std::size_t i = 0; i < row.presses.size(); ++i) {
            const Press& press = row.presses[i];
            EXPECT_EQ(series.press(press.button, press.x, press.y, press.time), press.isDouble)
                << "press " << i;
        }
    }
}

// The same series through the button messages: a double click where the class asks for them.
TEST_F(Win32Subset, ButtonPressesAreDoubleClicksOnlyInAClassWithDoubleClicks)
{
    for (const ClickCase& row : clickCases) {
        SCOPED_TRACE(row.name);
        for (const HWND target : {window, plainWindow}) {
            // The series belongs to the layer and not to a window, so the second window would
            // otherwise continue the first one's presses.
            testLayer.clicks = ClickSeries{};
            std::vector<UINT> expected;
            for (const Press& press : row.presses) {
                const MouseButton button = press.button == 0 ? MouseButton::left : MouseButton::right;
                postButton(target, button, true, PointerKeys{}, press.x, press.y, press.time);
                postButton(target, button, false, PointerKeys{}, press.x, press.y, press.time);
                // In the plain class the second press of a double click arrives as an ordinary
                // button-down. The release is the same message in both classes.
                const bool doubled = press.isDouble && target == window;
                if (button == MouseButton::left) {
                    expected.push_back(doubled ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
                    expected.push_back(WM_LBUTTONUP);
                } else {
                    expected.push_back(doubled ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN);
                    expected.push_back(WM_RBUTTONUP);
                }
            }
            std::vector<UINT> made;
            for (const MSG& message : takeMessages()) {
                made.push_back(message.message);
            }
            // The full sequence is compared, so a missing, extra or misplaced message fails too.
            EXPECT_EQ(made, expected) << (target == window ? "CS_DBLCLKS" : "a plain class");
        }
    }
}

TEST_F(Win32Subset, MouseMessagesCarryTheHeldKeysAndThePackedClientPosition)
{
    struct Case {
        const char* name;
        PointerKeys keys;
        WPARAM flags;
    };
    // The key flags are passed on as told and not worked out from the button: in the "left" row
    // even the left button's own release carries MK_LBUTTON.
    const Case cases[] = {
        {"nothing held", {}, 0},
        {"left", {true, false, false, false}, MK_LBUTTON},
        {"right", {false, true, false, false}, MK_RBUTTON},
        {"shift", {false, false, true, false}, MK_SHIFT},
        {"ctrl", {false, false, false, true}, MK_CONTROL},
        {"all", {true, true, true, true}, MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        postMove(window, row.keys, 300, 200);
        // Each position has one coordinate at 65535 and the other at 0, which shows any spill
        // between the two 16-bit halves. Right presses repeated at one time and place can count as
        // double clicks, so the kind of this message differs between rows and is not compared.
        postButton(window, MouseButton::right, true, row.keys, 65535, 0, 0);
        postButton(window, MouseButton::left, false, row.keys, 0, 65535, 0);
        const std::vector<MSG> messages = takeMessages();
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[0].message, WM_MOUSEMOVE);
        // x is in the low word and y in the high word: 300 and 200 give 0x00C8012C.
        EXPECT_EQ(messages[0].lParam, static_cast<LPARAM>(300 | (200 << 16)));
        EXPECT_EQ(messages[1].lParam, static_cast<LPARAM>(0xFFFF));
        EXPECT_EQ(messages[2].lParam, static_cast<LPARAM>(0xFFFF0000u));
        for (const MSG& message : messages) {
            EXPECT_EQ(message.wParam, row.flags);
            EXPECT_EQ(message.hwnd, window);
        }
    }
}

// The handle still leads to a kept record here, so posting has to look at whether the window is
// alive, not merely whether it is known.
TEST_F(Win32Subset, AButtonOfAWindowThatIsGoneMakesNoMessage)
{
    DestroyWindow(plainWindow);
    postButton(plainWindow, MouseButton::left, true, PointerKeys{}, 5, 5, 0);
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(Win32Subset, WindowRecordsOutliveTheirWindowsAndTheLiveOneIsFound)
{
    int elsewhere = 0;
    // The address of a local variable was never given out as a window, so the lookup must answer
    // null for it.
    EXPECT_EQ(windowRecord(reinterpret_cast<HWND>(&elsewhere)), nullptr);
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(&elsewhere)));
    EXPECT_FALSE(IsWindow(nullptr));

    // The fixture's windows come after those of the tests before, all gone by now.
    EXPECT_EQ(liveWindow(), window);
    // An assertion that stops the test, because the next lines read through the pointer.
    ASSERT_NE(windowRecord(window), nullptr);
    EXPECT_EQ(windowRecord(window)->handle, window);
    EXPECT_EQ(windowRecord(window)->classStyle, CS_DBLCLKS);

    DestroyWindow(window);
    EXPECT_FALSE(IsWindow(window));
    ASSERT_NE(windowRecord(window), nullptr) << "a stale handle is still safe to ask";
    EXPECT_FALSE(windowRecord(window)->alive);
    // With the first window dead, the search moves on to the next live one, and to null once both
    // are gone.
    EXPECT_EQ(liveWindow(), plainWindow);
    DestroyWindow(plainWindow);
    EXPECT_EQ(liveWindow(), nullptr);
}

}  // namespace
