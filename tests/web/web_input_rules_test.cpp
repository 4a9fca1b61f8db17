// The web layer's rules for turning the browser's key and text events into what Windows would
// report: the virtual-key codes and typed text as key presses. Plain C++, so they run natively.
// The double clicks are the shared rules' (tests/win32_subset/).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/web/web_key_map.h"
#include "platform/web/web_typed_keys.h"

namespace {

struct KeyCase {
    const char* code;
    const char* key;
    WPARAM expected;
};

constexpr KeyCase keyCases[] = {
    {"KeyA", "a", 'A'},
    {"KeyA", "A", 'A'},                 // with Shift
    {"KeyQ", "a", 'A'},                 // AZERTY: the letter's meaning, as Windows reports it
    {"KeyZ", "y", 'Y'},                 // QWERTZ
    {"KeyA", "\xD1\x84", 'A'},          // a Cyrillic layout: by position
    {"KeyM", "Dead", 'M'},
    {"Digit1", "1", '1'},
    {"Digit1", "!", '1'},               // whatever the Shift state
    {"Digit2", "\xC3\xA9", '2'},        // AZERTY's unshifted top row
    {"Digit0", "0", '0'},
    {"Numpad0", "0", VK_NUMPAD0},
    {"Numpad9", "9", VK_NUMPAD0 + 9},
    {"NumpadEnter", "Enter", VK_RETURN},
    {"Enter", "Enter", VK_RETURN},
    {"Escape", "Escape", VK_ESCAPE},
    {"Backspace", "Backspace", VK_BACK},
    {"Tab", "Tab", VK_TAB},
    {"Space", " ", VK_SPACE},
    {"Delete", "Delete", VK_DELETE},
    {"ArrowLeft", "ArrowLeft", VK_LEFT},
    {"ArrowUp", "ArrowUp", VK_UP},
    {"ArrowRight", "ArrowRight", VK_RIGHT},
    {"ArrowDown", "ArrowDown", VK_DOWN},
    {"ShiftLeft", "Shift", VK_SHIFT},
    {"ShiftRight", "Shift", VK_SHIFT},
    {"ControlRight", "Control", VK_CONTROL},
    {"AltLeft", "Alt", VK_MENU},
    {"F1", "F1", VK_F1},
    {"F10", "F10", VK_F10},
    {"F12", "F12", VK_F12},
    {"F13", "F13", 0},
    {"F", "F", 'F'},                    // a one-letter key name is a letter
    {"Minus", "-", 0},
    {"Digit12", "1", 0},
    {"KeyAB", "", 0},
    {"", "", 0},
    {"CapsLock", "CapsLock", 0},
};

TEST(WebKeyMap, BrowserKeysGiveTheVirtualKeyCodesOfWindows)
{
    for (const KeyCase& row : keyCases) {
        SCOPED_TRACE(testing::Message() << "code \"" << row.code << "\", key \"" << row.key << "\"");
        EXPECT_EQ(virtualKeyForDomKey(row.code, row.key), row.expected);
    }
}

TEST(WebKeyMap, MissingNamesGiveNoCode)
{
    EXPECT_EQ(virtualKeyForDomKey(nullptr, nullptr), 0u);
    EXPECT_EQ(virtualKeyForDomKey("KeyB", nullptr), static_cast<WPARAM>('B'));
}

struct TypedCase {
    int character;
    WPARAM expected;
};

constexpr TypedCase typedCases[] = {
    {'a', 'A'}, {'z', 'Z'}, {'Q', 'Q'}, {'0', '0'}, {'9', '9'}, {' ', VK_SPACE},
    {8, VK_BACK}, {13, VK_RETURN}, {10, VK_RETURN},
    {'-', 0}, {'!', 0}, {0xE9, 0}, {0x416, 0}, {0x1F600, 0}, {0, 0}, {-1, 0},
};

TEST(WebTypedKeys, TypedCharactersGiveTheKeysOfAPhysicalKeyboard)
{
    for (const TypedCase& row : typedCases) {
        SCOPED_TRACE(testing::Message() << "character " << row.character);
        EXPECT_EQ(virtualKeyForTypedCharacter(row.character), row.expected);
    }
}

// Two identical letters typed at once still reach the game as two presses, each held for a frame.
TEST(WebTypedKeys, EachKeyIsPressedInOneFrameAndReleasedInTheNext)
{
    TypedKeys keys;
    EXPECT_EQ(keys.next().key, 0u);
    keys.add('N');
    keys.add('N');
    keys.add(0);  // a character without a key adds nothing
    keys.add(VK_RETURN);
    const std::vector<std::pair<WPARAM, bool>> expected = {
        {'N', true}, {'N', false}, {'N', true}, {'N', false}, {VK_RETURN, true}, {VK_RETURN, false},
    };
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        const TypedKeys::Step step = keys.next();
        EXPECT_EQ(step.key, expected[frame].first) << "frame " << frame;
        EXPECT_EQ(step.down, expected[frame].second) << "frame " << frame;
    }
    EXPECT_EQ(keys.next().key, 0u);
}

TEST(WebTypedKeys, AFullQueueDropsWhatDoesNotFit)
{
    TypedKeys keys;
    for (int i = 0; i < 100; ++i) {
        keys.add('A');
    }
    int presses = 0;
    for (TypedKeys::Step step = keys.next(); step.key != 0; step = keys.next()) {
        presses += step.down ? 1 : 0;
    }
    EXPECT_EQ(presses, 64);
}

}  // namespace
