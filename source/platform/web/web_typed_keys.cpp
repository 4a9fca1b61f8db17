/*
 * Spreads typed text over calls of next(), each press followed by its own release, through a ring
 * buffer that add() fills.
 */
#include "platform/web/web_typed_keys.h"

WPARAM virtualKeyForTypedCharacter(int character)
{
    if (character >= 'a' && character <= 'z') {
        return static_cast<WPARAM>(character - 'a' + 'A');
    }
    if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9')) {
        return static_cast<WPARAM>(character);
    }
    switch (character) {
    case ' ':
        return VK_SPACE;
    case '\b':
        return VK_BACK;
    case '\r':
    case '\n':
        return VK_RETURN;
    default:
        return 0;
    }
}

void TypedKeys::add(WPARAM virtualKey)
{
    if (virtualKey == 0 || count == capacity) {
        return;
    }
    // The slot behind the last waiting key, wrapped: head 62 and count 3 give 65 % 64 = 1.
    waiting[(head + count) % capacity] = virtualKey;
    ++count;
}

TypedKeys::Step TypedKeys::next()
{
    // The release comes first, so a letter typed twice gives down, up, down, up.
    if (held != 0) {
        const Step release{held, false};
        held = 0;
        return release;
    }
    if (count == 0) {
        return {};
    }
    held = waiting[head];
    head = (head + 1) % capacity;
    --count;
    return {held, true};
}
