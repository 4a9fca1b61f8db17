// The Win32 subset: windows, their messages, and SDL events turned into messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_key_map.h"
#include "platform/sdl/sdl_layer.h"
#include "platform/win32.h"

namespace {

// One call of the window procedure, kept with its raw parameters. Pointers in lParam may no longer
// be valid once the call has returned, so tests should compare the numbers and not follow them.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Global because a window procedure is a plain function with no access to the fixture. It holds
// what reached the procedure, whereas drain() returns what was waiting in the queue; a message
// taken by drain() is not dispatched and so does not appear here.
std::vector<Seen> seen;
void* createParameter = nullptr;

// Records first and calls the default procedure afterwards. Messages that the default procedure
// sends in turn come back here as nested calls, so `seen` lists them in the order in which they
// were sent.
LRESULT CALLBACK record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    seen.push_back({message, wParam, lParam});
    if (message == WM_CREATE) {
        // The CREATESTRUCTA belongs to the creation call, so the one field needed is copied out
        // while it can still be read.
        createParameter = reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Runs before every test, though a class stays registered for the whole process. The first
// registration of a name decides its style, so a name must always be used with the same style.
void registerOnce(const char* name, UINT style)
{
    WNDCLASSA windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = record;
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);  // a second registration of a name fails, which is fine here
}

// Everything queued so far, taken message by message.
std::vector<MSG> drain()
{
    std::vector<MSG> messages;
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        messages.push_back(message);
        // The quit message is kept as the last entry, and anything still waiting behind it stays
        // in the queue for the next call.
        if (message.message == WM_QUIT) {
            break;
        }
    }
    return messages;
}

// Gives each test one hidden window with a client area of 320 x 240 and an empty queue. Tests push
// SDL events addressed to that window and then either drain() the resulting messages or take one
// and dispatch it. `seen` still holds the window's own creation messages when the test body
// starts, so a test that reads it has to clear it first.
class LayerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerOnce("Test::Recorder", CS_DBLCLKS);
        registerOnce("Test::Plain", 0);
        seen.clear();
        // className() is virtual and gets called from SetUp(), not from a constructor, so the
        // derived fixture's override takes effect here.
        window = CreateWindowExA(0, className(), "layer test", WS_CAPTION | WS_SYSMENU,
                                 CW_USEDEFAULT, CW_USEDEFAULT, 320, 240, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), &marker);
        ASSERT_NE(window, nullptr);
        drain();  // whatever the window system said about the new window
    }

    void TearDown() override
    {
        // Some tests destroy the window themselves, so it is destroyed here only if it still
        // exists.
        if (IsWindow(window)) {
            DestroyWindow(window);
        }
        // The queue is shared by the tests of the process; leftovers would turn up in the next
        // one.
        drain();
    }

    virtual const char* className() const { return "Test::Recorder"; }

    // Takes the event by value because SDL wants a non-const pointer; SDL copies the event into
    // its queue. A result of 1 means queued, 0 means filtered out and a negative value means an
    // error.
    void push(SDL_Event event)
    {
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // `mod` is the modifier state SDL reports with the event and is not worked out from earlier
    // events, so a test must pass KMOD_LALT itself for a key pressed while Alt is down. The event
    // needs this window's SDL id to be routed to it.
    SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = 0,
                       Uint8 repeat = 0) const
    {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = window->sdlId;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.sym = sym;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        return event;
    }

    // `clicks` is SDL's own count of presses in a series, and the position is relative to the
    // client area. Nothing is checked here, so tests can also pass positions outside the window.
    SDL_Event buttonEvent(Uint32 type, Uint8 button, Uint8 clicks, int x, int y) const
    {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = window->sdlId;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = clicks;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    // Only its address matters: it is passed as the creation parameter and must arrive unchanged
    // in WM_CREATE.
    int marker = 0;
    HWND window = nullptr;
};

// Uses the same recording procedure, but the window class lacks CS_DBLCLKS.
class PlainLayerWindow : public LayerWindow {
protected:
    const char* className() const override { return "Test::Plain"; }
};

TEST_F(LayerWindow, CreationSendsCreateThenSizeAndLeavesTheWindowHidden)
{
    seen.clear();
    HWND other = CreateWindowExA(0, "Test::Recorder", "second", WS_CAPTION, CW_USEDEFAULT,
                                 CW_USEDEFAULT, 800, 600, nullptr, nullptr, nullptr, &marker);
    ASSERT_NE(other, nullptr);
    // Both messages reach the procedure before CreateWindowExA returns, with no peek or dispatch
    // in between. WM_SIZE packs the width into the low 16 bits and the height into the next 16, so
    // 800 x 600 arrives as 800 + 600 x 65536 = 39322400.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_CREATE);
    EXPECT_EQ(createParameter, &marker);
    EXPECT_EQ(seen[1].message, WM_SIZE);
    EXPECT_EQ(seen[1].lParam, static_cast<LPARAM>(800 | (600 << 16)));
    EXPECT_EQ(SDL_GetWindowFlags(other->sdl) & SDL_WINDOW_SHOWN, 0u);

    RECT client{};
    ASSERT_TRUE(GetClientRect(other, &client));
    EXPECT_EQ(client.right - client.left, 800);  // the client size, whatever frame is added
    EXPECT_EQ(client.bottom - client.top, 600);

    ShowWindow(other, SW_SHOW);
    EXPECT_NE(SDL_GetWindowFlags(other->sdl) & SDL_WINDOW_SHOWN, 0u);
    // TearDown() knows only the fixture's own window, so this one has to be destroyed here.
    DestroyWindow(other);
}

TEST_F(LayerWindow, AnUnknownClassMakesNoWindow)
{
    EXPECT_EQ(CreateWindowExA(0, "Test::Unknown", "x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
}

TEST_F(LayerWindow, DestroySendsDestroyBeforeReturningAndTheWindowIsGone)
{
    seen.clear();
    ASSERT_TRUE(DestroyWindow(window));
    // WM_DESTROY is sent straight to the procedure and is not queued, so it is already recorded
    // without a drain. Destroying the same handle again reports failure.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, WM_DESTROY);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(LayerWindow, TheDefaultProcedureDestroysTheWindowOnClose)
{
    // Called directly, without queue or dispatch, to show that the default handling of WM_CLOSE
    // alone is enough to destroy the window.
    DefWindowProcA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(LayerWindow, UserDataHoldsAPointer)
{
    int object = 0;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&object));
    EXPECT_EQ(reinterpret_cast<int*>(GetWindowLongPtrA(window, GWLP_USERDATA)), &object);
}

// One SDL key event and the single message it should become; `code` is the virtual key code
// expected in wParam, and `name` only labels failures.
struct KeyCase {
    const char* name;
    Uint32 type;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 mod;
    UINT message;
    WPARAM code;
};

// SDL's key events through the layer: the message of each kind of key and modifier state. The
// rules themselves are the shared ones' (tests/win32_subset/); the codes are the key map's,
// whose properties the test below checks.
TEST_F(LayerWindow, KeyEventsBecomeKeyMessagesWithVirtualKeyCodes)
{
    // Shift does not change the code, as these are key messages and not characters. Alt without
    // Ctrl makes the message a WM_SYSKEY one, and so does F10 on its own; with Ctrl held as well
    // it is a plain key again. The rows for releases depend on what is still held: Ctrl released
    // under Alt is a system key, while Alt released last, with no modifier left, is a plain one.
    // AltGr reported as KMOD_MODE does not count as Alt.
    const KeyCase cases[] = {
        {"a", SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0, WM_KEYDOWN, 0x41},
        {"shift a", SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, WM_KEYDOWN, 0x41},
        {"z up", SDL_KEYUP, SDLK_z, SDL_SCANCODE_Z, 0, WM_KEYUP, 0x5A},
        {"shift 9", SDL_KEYDOWN, SDLK_9, SDL_SCANCODE_9, KMOD_RSHIFT, WM_KEYDOWN, 0x39},
        {"keypad 7", SDL_KEYDOWN, SDLK_KP_7, SDL_SCANCODE_KP_7, 0, WM_KEYDOWN, VK_NUMPAD0 + 7},
        {"escape", SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, WM_KEYUP, VK_ESCAPE},
        {"keypad enter up", SDL_KEYUP, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, WM_KEYUP, VK_RETURN},
        {"keypad .", SDL_KEYDOWN, SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, WM_KEYDOWN, VK_DECIMAL},
        {"right ctrl", SDL_KEYDOWN, SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, WM_KEYDOWN, VK_CONTROL},
        {"F10", SDL_KEYDOWN, SDLK_F10, SDL_SCANCODE_F10, 0, WM_SYSKEYDOWN, VK_F10},
        {"F10 up", SDL_KEYUP, SDLK_F10, SDL_SCANCODE_F10, 0, WM_SYSKEYUP, VK_F10},
        {"alt x", SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X, KMOD_LALT, WM_SYSKEYDOWN, 0x58},
        {"alt x up", SDL_KEYUP, SDLK_x, SDL_SCANCODE_X, KMOD_LALT, WM_SYSKEYUP, 0x58},
        {"alt", SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, WM_SYSKEYDOWN, VK_MENU},
        {"alt f4", SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT, WM_SYSKEYDOWN, VK_F4},
        {"ctrl alt x: a plain key", SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X, KMOD_LCTRL | KMOD_LALT, WM_KEYDOWN, 0x58},
        {"ctrl alt x up", SDL_KEYUP, SDLK_x, SDL_SCANCODE_X, KMOD_RCTRL | KMOD_RALT, WM_KEYUP, 0x58},
        {"alt with ctrl held", SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LCTRL | KMOD_LALT, WM_KEYDOWN, VK_MENU},
        {"ctrl up, alt still held", SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LALT, WM_SYSKEYUP, VK_CONTROL},
        {"then alt up", SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, 0, WM_KEYUP, VK_MENU},
        {"altgr e", SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E, KMOD_MODE, WM_KEYDOWN, 0x45},
    };
    for (const KeyCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        push(keyEvent(entry.type, entry.sym, entry.scancode, entry.mod));
        // Draining after each event ties the messages to their row. TranslateMessage is not
        // called, so no character messages are mixed in and exactly one message is expected.
        const std::vector<MSG> messages = drain();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].hwnd, window);
        EXPECT_EQ(messages[0].message, entry.message);
        EXPECT_EQ(messages[0].wParam, entry.code);
        // Bits 16 to 23 of lParam hold the scan code; for the A key, whose SDL scancode is 4, they
        // read 4. The cast to 32 unsigned bits keeps the flag bits above them from being spread by
        // the shift, and the mask then drops those flags.
        EXPECT_EQ((static_cast<std::uint32_t>(messages[0].lParam) >> 16) & 0xFFu,
                  static_cast<std::uint32_t>(entry.scancode) & 0xFFu)
            << "the scan code in lParam";
    }
}

// Asks the key map directly, without a window or an event. With the default SDLK_UNKNOWN there is
// no layout meaning to go by, so the answer rests on the scancode alone. A result of 0 stands for
// a key without a code.
WPARAM codeOf(SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN)
{
    SDL_Keysym key{};
    key.scancode = scancode;
    key.sym = sym;
    return virtualKeyFor(key);
}

// What the key map must satisfy, for every key SDL names, rather than a second copy of it.
TEST(SdlKeyMap, GivesWindowsCodesByTheRulesOfEachKind)
{
    // Letters and main-keyboard digits by their meaning in the layout, whatever the position;
    // letters by position where the layout has none.
    for (int i = 0; i < 26; ++i) {
        SCOPED_TRACE(static_cast<char>('a' + i));
        const auto letter = static_cast<WPARAM>('A' + i);
        // The scancode stays at Q while the layout's letter runs from a to z, so a map that went
        // by position would return the same code each time.
        EXPECT_EQ(codeOf(SDL_SCANCODE_Q, SDLK_a + i), letter) << "by meaning";
        // Here the layout gives a character outside a to z, so the letter has to come from the
        // position of the key.
        EXPECT_EQ(codeOf(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), 0x416), letter) << "by position";
    }
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(codeOf(SDL_SCANCODE_2, SDLK_0 + i), static_cast<WPARAM>('0' + i));
        // SDL names the keypad's digits 1 to 9, then 0.
        const auto keypad = static_cast<SDL_Scancode>(i == 0 ? SDL_SCANCODE_KP_0 : SDL_SCANCODE_KP_1 + i - 1);
        EXPECT_EQ(codeOf(keypad), VK_NUMPAD0 + static_cast<WPARAM>(i)) << "the keypad's";
    }
    // The function keys F1 to F12 are consecutive in both SDL and Windows, which lets one offset
    // serve both sides.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(codeOf(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i)), VK_F1 + static_cast<WPARAM>(i));
    }
    // The keys that the game reads.
    EXPECT_EQ(codeOf(SDL_SCANCODE_ESCAPE), VK_ESCAPE);
    EXPECT_EQ(codeOf(SDL_SCANCODE_RETURN), VK_RETURN);
    EXPECT_EQ(codeOf(SDL_SCANCODE_BACKSPACE), VK_BACK);
    EXPECT_EQ(codeOf(SDL_SCANCODE_DELETE), VK_DELETE);
    EXPECT_EQ(codeOf(SDL_SCANCODE_SPACE), VK_SPACE);
    // Windows has one code for both keys of a pair; every other key has a code of its own.
    const std::pair<SDL_Scancode, SDL_Scancode> pairs[] = {
        {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT}, {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
        {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT}, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
    };
    for (const auto& [left, right] : pairs) {
        EXPECT_NE(codeOf(left), 0u);
        EXPECT_EQ(codeOf(left), codeOf(right)) << SDL_GetScancodeName(left);
    }
    // Collects the codes handed out so far, to show that no two keys share one. Keys without a
    // code and the second key of each pair are left out; Right Shift, for example, rightly repeats
    // the code of Left Shift and would otherwise count as a clash.
    std::vector<WPARAM> given;
    for (int scancode = SDL_SCANCODE_UNKNOWN; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const auto key = static_cast<SDL_Scancode>(scancode);
        const bool second = std::any_of(std::begin(pairs), std::end(pairs),
                                        [&](const auto& pair) { return pair.second == key; });
        const WPARAM code = codeOf(key);
        if (code == 0 || second) {
            continue;
        }
        EXPECT_EQ(std::count(given.begin(), given.end(), code), 0)
            << SDL_GetScancodeName(key) << " shares the code " << code;
        given.push_back(code);
    }
    // The keys of the navigation and lock blocks and the keypad's operators have codes too.
    const SDL_Scancode named[] = {
        SDL_SCANCODE_LEFT, SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN, SDL_SCANCODE_HOME,
        SDL_SCANCODE_END, SDL_SCANCODE_INSERT, SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEDOWN,
        SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_SCROLLLOCK, SDL_SCANCODE_TAB,
        SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_KP_MINUS,
        SDL_SCANCODE_KP_DIVIDE,
    };
    // The loop above skips keys whose code is 0, so a key missing from the map would go unnoticed
    // there; these have to be named one by one.
    for (const SDL_Scancode key : named) {
        EXPECT_NE(codeOf(key), 0u) << SDL_GetScancodeName(key);
    }
    // The punctuation of the main block: the twelve OEM codes of Windows, one for each key.
    const SDL_Scancode punctuation[] = {
        SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_EQUALS, SDL_SCANCODE_COMMA, SDL_SCANCODE_MINUS,
        SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH, SDL_SCANCODE_GRAVE, SDL_SCANCODE_LEFTBRACKET,
        SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_APOSTROPHE,
        SDL_SCANCODE_NONUSBACKSLASH,
    };
    const WPARAM oemCodes[] = {VK_OEM_1, VK_OEM_PLUS, VK_OEM_COMMA, VK_OEM_MINUS, VK_OEM_PERIOD, VK_OEM_2,
                               VK_OEM_3, VK_OEM_4, VK_OEM_5, VK_OEM_6, VK_OEM_7, VK_OEM_102};
    std::vector<WPARAM> punctuationCodes;
    for (const SDL_Scancode key : punctuation) {
        punctuationCodes.push_back(codeOf(key));
    }
    // Compares the two lists regardless of order: each of the twelve codes must be given to
    // exactly one of these keys, but which key gets which code is left open.
    EXPECT_TRUE(std::is_permutation(punctuationCodes.begin(), punctuationCodes.end(), std::begin(oemCodes)));
}

TEST_F(LayerWindow, AutoRepeatRepeatsKeyDown)
{
    push(keyEvent(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B));
    push(keyEvent(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B, 0, 1));
    push(keyEvent(SDL_KEYUP, SDLK_b, SDL_SCANCODE_B));
    const std::vector<MSG> messages = drain();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].message, WM_KEYDOWN);
    EXPECT_EQ(messages[1].message, WM_KEYDOWN);
    // Bit 30 of lParam tells whether the key was already down before the message. It is how a
    // program tells a held key from a new press, since both arrive as WM_KEYDOWN.
    EXPECT_NE(messages[1].lParam & (1 << 30), 0) << "a repeat has its previous-state bit";
    EXPECT_EQ(messages[2].message, WM_KEYUP);
}

TEST_F(LayerWindow, KeysWithoutACodeMakeNoMessage)
{
    // The event must disappear altogether and not become a key message with code 0.
    push(keyEvent(SDL_KEYDOWN, SDLK_KP_EQUALS, SDL_SCANCODE_KP_EQUALS));
    EXPECT_TRUE(drain().empty());
}

TEST_F(LayerWindow, MouseEventsCarryThePackedClientPosition)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = window->sdlId;
    motion.motion.x = 300;
    motion.motion.y = 200;
    push(motion);
    push(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 12, 34));
    push(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 12, 34));
    // The two right-button events lie far outside the 320 x 240 client area and are still
    // reported, unlike movement out there. They put the largest 16-bit value into one coordinate
    // and 0 into the other, to show that neither half of the packed position spills into the
    // other.
    push(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 65535, 0));
    push(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 0, 65535));
    const std::vector<MSG> messages = drain();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(messages[0].lParam, static_cast<LPARAM>(300 | (200 << 16)));
    EXPECT_EQ(messages[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(messages[1].lParam, static_cast<LPARAM>(12 | (34 << 16)));
    EXPECT_EQ(messages[2].message, WM_LBUTTONUP);
    EXPECT_EQ(messages[3].message, WM_RBUTTONDOWN);
    EXPECT_EQ(messages[3].lParam & 0xFFFF, 0xFFFF);
    // With x at 65535 and y at 0 the upper half must stay 0; an x extended as a negative number
    // would fill it with ones.
    EXPECT_EQ(messages[3].lParam >> 16, 0);
    EXPECT_EQ(messages[4].message, WM_RBUTTONUP);
    EXPECT_EQ(messages[4].lParam, static_cast<LPARAM>(0xFFFF0000u));
}

TEST_F(LayerWindow, EverySecondPressOfASeriesIsADoubleClick)
{
    // Four presses in one place: the second and fourth are double clicks, while the third starts a
    // new pair. The right press that follows claims to be SDL's second click, yet it is a plain
    // press because the button changed.
    for (Uint8 clicks = 1; clicks <= 4; ++clicks) {
        push(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, clicks, 5, 5));
        push(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, clicks, 5, 5));
    }
    push(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 5, 5));
    const std::vector<MSG> messages = drain();
    // Four presses and four releases of the left button plus one right press, which has no
    // release.
    ASSERT_EQ(messages.size(), 9u);
    const UINT expected[] = {WM_LBUTTONDOWN,   WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                             WM_LBUTTONUP,     WM_LBUTTONDOWN, WM_LBUTTONUP,
                             WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_RBUTTONDOWN};
    for (std::size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(messages[i].message, expected[i]);
    }
}

TEST_F(LayerWindow, ADoubleClickIsASecondQuickPressOfTheSameButtonInTheSamePlace)
{
    struct Press {
        Uint8 button;
        int x;
        int y;
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        std::vector<UINT> messages;  // one for each press
    };
    constexpr Uint8 left = SDL_BUTTON_LEFT;
    constexpr Uint8 right = SDL_BUTTON_RIGHT;
    // Two presses pair up only when nothing came between them, so a right press separates two left
    // ones. The distance is tested on both sides of its limit: (42, 38) is 2 pixels away from (40,
    // 40) on each axis and still pairs, while (43, 40) is 3 away and does not.
    const Case cases[] = {
        {"left, left", {{left, 40, 40}, {left, 40, 40}}, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        {"left, right, left: three presses",
         {{left, 40, 40}, {right, 40, 40}, {left, 40, 40}},
         {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDOWN}},
        {"right, right, right",
         {{right, 40, 40}, {right, 40, 40}, {right, 40, 40}},
         {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONDOWN}},
        {"2 pixels apart is the same place", {{left, 40, 40}, {left, 42, 38}}, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        {"3 pixels apart is not", {{left, 40, 40}, {left, 43, 40}}, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A press far from the others first, so that no case follows on from the one before.
        push(buttonEvent(SDL_MOUSEBUTTONDOWN, right, 1, 200, 200));
        // The right button is used because a left press here, though far off, would be a less
        // clear break; the drain then keeps these two messages out of the case's result.
        push(buttonEvent(SDL_MOUSEBUTTONUP, right, 1, 200, 200));
        drain();
        for (const Press& press : test.presses) {
            // SDL's own count of the series, which the layer does not follow.
            push(buttonEvent(SDL_MOUSEBUTTONDOWN, press.button, 1, press.x, press.y));
            push(buttonEvent(SDL_MOUSEBUTTONUP, press.button, 1, press.x, press.y));
        }
        // Releases are dropped so that what is left lines up one to one with the presses of the
        // case.
        std::vector<UINT> presses;
        for (const MSG& message : drain()) {
            if (message.message != WM_LBUTTONUP && message.message != WM_RBUTTONUP) {
                presses.push_back(message.message);
            }
        }
        EXPECT_EQ(presses, test.messages);
    }
}

TEST_F(LayerWindow, AltF4ClosesTheWindowThroughTheDefaultProcedure)
{
    push(keyEvent(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT));
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    // Clears the creation messages, so that the list below shows only what this single dispatch
    // sets off.
    seen.clear();
    DispatchMessageA(&message);
    std::vector<UINT> messages;
    for (const Seen& entry : seen) {
        messages.push_back(entry.message);
    }
    // One dispatched message leads to the other three: the default procedure turns Alt+F4 into
    // WM_SYSCOMMAND with SC_CLOSE, that into WM_CLOSE, and that into the destruction of the
    // window. Each is sent from inside the handling of the one before, so a procedure that kept
    // one of them to itself would stop the chain there.
    EXPECT_EQ(messages, (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
    // The check before it does not stop the test on failure, so the size has to be confirmed
    // before seen[1] is read.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1].wParam, SC_CLOSE);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(LayerWindow, MovementOutsideTheClientAreaIsNotReported)
{
    struct Case {
        int x;
        int y;
    };
    // Valid positions run from 0 to 319 and from 0 to 239, so 320 and 240 are the first ones
    // outside, just as -1 is on the other side.
    const Case cases[] = {{-1, 10}, {10, -1}, {320, 10}, {10, 240}, {-50, 400}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.x) + ", " + std::to_string(test.y));
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = window->sdlId;
        motion.motion.x = test.x;
        motion.motion.y = test.y;
        push(motion);
        EXPECT_TRUE(drain().empty());
    }
}

TEST_F(PlainLayerWindow, WithoutDoubleClicksInTheClassEveryPressIsAPress)
{
    push(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 5, 5));
    const std::vector<MSG> messages = drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_LBUTTONDOWN);
}

TEST_F(LayerWindow, ClosingTheWindowAndASignalAreBothOneClose)
{
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = window->sdlId;
    push(close);
    // SDL_QUIT names no window, so the layer itself has to find the one that should receive the
    // WM_CLOSE; the event pushed before it carries the window's id.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    const std::vector<MSG> messages = drain();
    // Both messages are only taken from the queue and never dispatched, so the window survives the
    // first WM_CLOSE and TearDown() destroys it.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, WM_CLOSE);
    EXPECT_EQ(messages[1].message, WM_CLOSE);
    EXPECT_EQ(messages[1].hwnd, window);
}

TEST_F(LayerWindow, OnePeekTakesOneMessageAndTheQuitComesLast)
{
    push(keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A));
    push(keyEvent(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A));
    PostQuitMessage(7);
    MSG message{};
    // PM_NOREMOVE shows the first message but leaves it in place, which is why the next call
    // returns the same key press again.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_KEYDOWN);
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_KEYDOWN);
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_KEYUP);
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    // The quit comes out after the waiting key messages and carries the exit code, 7, in wParam.
    // It is handed out once: the next peek finds nothing.
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(LayerWindow, DispatchCallsTheWindowProcedure)
{
    push(keyEvent(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C));
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    // Taking the message from the queue is not what calls the procedure; clearing the record here
    // leaves DispatchMessageA as the only source of the entry checked below.
    seen.clear();
    DispatchMessageA(&message);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, WM_KEYDOWN);
    EXPECT_EQ(seen[0].wParam, 0x43u);
}

TEST(LayerClock, TickCountFollowsAMonotonicMillisecondClock)
{
    // The steady clock is read just inside the first tick reading and just after the second, so
    // the two measure nearly the same stretch of time.
    const DWORD before = GetTickCount();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const DWORD after = GetTickCount();
    const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    const DWORD ticks = after - before;  // unsigned, so a wrap in between changes nothing
    // The sleep lasts at least 60 ms, which leaves one millisecond of slack below. There is no
    // fixed upper limit, since a busy machine may oversleep; the ticks are held against the
    // measured time instead, with 2 ms allowed for both values being cut to whole milliseconds.
    EXPECT_GE(ticks, 59u);
    EXPECT_LE(ticks, static_cast<DWORD>(passed) + 2u);
}

}  // namespace
