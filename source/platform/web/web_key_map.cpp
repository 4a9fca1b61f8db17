#include "platform/web/web_key_map.h"

#include <cstring>

namespace {

struct CodeKey {
    const char* code;
    WPARAM virtualKey;
};

// Keys whose meaning does not depend on the keyboard layout, by their position.
constexpr CodeKey positionalKeys[] = {
    {"Backspace", VK_BACK},       {"Tab", VK_TAB},           {"Enter", VK_RETURN},
    {"NumpadEnter", VK_RETURN},   {"Escape", VK_ESCAPE},     {"Space", VK_SPACE},
    {"Delete", VK_DELETE},        {"ArrowLeft", VK_LEFT},    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},     {"ArrowDown", VK_DOWN},    {"ShiftLeft", VK_SHIFT},
    {"ShiftRight", VK_SHIFT},     {"ControlLeft", VK_CONTROL}, {"ControlRight", VK_CONTROL},
    {"AltLeft", VK_MENU},         {"AltRight", VK_MENU},
};

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The one character after `prefix` when it is in [first, last], or 0.
char suffixIn(const char* code, const char* prefix, char first, char last)
{
    if (!startsWith(code, prefix)) {
        return 0;
    }
    const char* rest = code + std::strlen(prefix);
    return rest[0] >= first && rest[0] <= last && rest[1] == '\0' ? rest[0] : 0;
}

}  // namespace

WPARAM virtualKeyForDomKey(const char* code, const char* key)
{
    if (code == nullptr) {
        code = "";
    }
    if (key == nullptr) {
        key = "";
    }
    // A letter is named by its meaning, as Windows names it: "a" on an AZERTY keyboard's KeyQ.
    if (key[0] != '\0' && key[1] == '\0') {
        if (key[0] >= 'a' && key[0] <= 'z') {
            return static_cast<WPARAM>(key[0] - 'a' + 'A');
        }
        if (key[0] >= 'A' && key[0] <= 'Z') {
            return static_cast<WPARAM>(key[0]);
        }
    }
    if (const char digit = suffixIn(code, "Digit", '0', '9'); digit != 0) {
        return static_cast<WPARAM>(digit);
    }
    if (const char digit = suffixIn(code, "Numpad", '0', '9'); digit != 0) {
        return VK_NUMPAD0 + static_cast<WPARAM>(digit - '0');
    }
    if (code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
        const int number = code[2] == '\0'                        ? code[1] - '0'
                           : code[2] >= '0' && code[2] <= '2' && code[3] == '\0'
                               ? 10 * (code[1] - '0') + (code[2] - '0')
                               : 0;
        if (number >= 1 && number <= 12) {
            return VK_F1 + static_cast<WPARAM>(number - 1);
        }
    }
    for (const CodeKey& entry : positionalKeys) {
        if (std::strcmp(entry.code, code) == 0) {
            return entry.virtualKey;
        }
    }
    // A layout without Latin letters: fall back to the key's position.
    if (const char letter = suffixIn(code, "Key", 'A', 'Z'); letter != 0) {
        return static_cast<WPARAM>(letter);
    }
    return 0;
}
