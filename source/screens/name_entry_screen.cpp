#include "screens/name_entry_screen.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "match/match.h"
#include "resources/drawing.h"
#include "resources/text_object.h"
#include "screens/director.h"
#include "screens/highscore_table.h"
#include "screens/name_entry_layout.h"
#include "screens/key_codes.h"

namespace {

constexpr const char* greeting = "good.wav";
constexpr std::string_view prompt = "Enter your name:";
constexpr std::string_view returnHint = "click to return";
// Stored for a name confirmed with nothing typed.
constexpr std::string_view anonymous = "john doe";
constexpr float labelGrey = 0.7f;

}  // namespace

NameEntryScreen::NameEntryScreen(Screen* returnTo, const Match& source)
    : returnScreen(returnTo), scoreSource(source)
{
    std::fill(std::begin(nameCells), std::end(nameCells), ' ');
}

void NameEntryScreen::enter()
{
    done = false;
    confirmed = false;
    std::fill(std::begin(nameCells), std::end(nameCells), ' ');
    cursor = 0;
    greetPending = true;
}

void NameEntryScreen::update(Director& director)
{
    if (greetPending) {
        director.playSound(greeting);
        greetPending = false;
    }
    if (confirmed) {
        done = director.leftPressed() || director.keyReleased(KeyCode::escape);
        return;
    }
    // Every key released in this frame counts, in this fixed order, so that a letter released
    // together with Enter is part of the name it confirms.
    if (director.keyReleased(KeyCode::backspace) || director.keyReleased(KeyCode::del)) {
        erase();
    }
    for (std::uint8_t digit = 0; digit < 10; ++digit) {
        if (director.keyReleased(static_cast<std::uint8_t>(KeyCode::digit0 + digit))) {
            type(static_cast<char>('0' + digit));
        }
    }
    for (std::uint8_t letter = 0; letter < 26; ++letter) {
        if (director.keyReleased(static_cast<std::uint8_t>(KeyCode::letterA + letter))) {
            type(static_cast<char>('A' + letter));
        }
    }
    if (director.keyReleased(KeyCode::space)) {
        type(' ');
    }
    if (director.keyReleased(KeyCode::enter)) {
        confirm();
    }
}

// The last cell stays blank: it is shown, but a name has at most eleven characters.
void NameEntryScreen::type(char c)
{
    if (cursor + 1 < cellCount) {
        nameCells[cursor] = c;
        ++cursor;
    }
}

void NameEntryScreen::erase()
{
    if (cursor > 0) {
        --cursor;
        nameCells[cursor] = ' ';
    }
}

// The click in the frame of Enter is not taken: the next frame first looks for one.
void NameEntryScreen::confirm()
{
    confirmed = true;
    const std::string_view name = cursor > 0 ? std::string_view(nameCells, cursor) : anonymous;
    // A file that cannot be read or written stays as it was; the screen goes on all the same.
    HighscoreTable().record(name, scoreSource.score());
}

void NameEntryScreen::draw()
{
    TextObject textObject(director());
    glColor4f(labelGrey, labelGrey, labelGrey, labelGrey);
    textObject.draw(prompt, NameEntryLayout::promptBox);
    Drawing::resetColour();
    // Blank cells take their share of the box too, so the name keeps its place and size.
    textObject.draw(std::string_view(nameCells, cellCount), NameEntryLayout::nameBox);
    if (confirmed) {
        glColor4f(labelGrey, labelGrey, labelGrey, labelGrey);
        textObject.draw(returnHint, NameEntryLayout::hintBox);
    }
    Drawing::resetColour();
}
