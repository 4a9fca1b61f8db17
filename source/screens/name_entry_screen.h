#pragma once

#include <cstddef>

#include "screens/screen.h"

class Match;

// Asks for a name after a match whose score earns a place in the high-score table. Keys act
// when they are released: letters (always upper case), the digits of the main keyboard and
// Space type into twelve cells, Backspace or Delete take back the last character, Enter stores
// the name with the match's score. After that a click or Escape hands back to the match.
class NameEntryScreen : public Screen {
public:
    // `scoreSource` is read when the name is confirmed; both are the caller's and outlive this.
    NameEntryScreen(Screen* returnScreen, const Match& scoreSource);

    void update(Director& director) override;
    void draw() override;
    bool isDone() override { return done; }
    Screen* next() override { return returnScreen; }
    // A new name: blank cells, the caret on the first, the greeting due.
    void enter() override;
    void leave() override {}

private:
    static constexpr std::size_t cellCount = 12;

    void type(char c);
    void erase();
    void confirm();

    bool done = false;
    bool confirmed = false;
    Screen* returnScreen;
    // The number of characters typed, which is also the cell the next one goes into. The name is
    // the cells before it, and all cells from it on are blank, so what shows is what is stored.
    std::size_t cursor = 0;
    char nameCells[cellCount];
    const Match& scoreSource;
    bool greetPending = false;
};
