#pragma once

#include "screens/highscore_table.h"
#include "screens/page_exit.h"
#include "screens/screen.h"

// The high-score list: one row per entry of the file, the best in white, the others in grey.
// Every frame shows the file as it is then: the table is read again whenever the file is not
// the one last read, so a change to the file shows at once, and a file that stays the same is
// not read again. Like the credits page it waits for the button that opened it to come up,
// then leaves on a click or on Escape.
class HighscoreScreen : public Screen {
public:
    explicit HighscoreScreen(Screen* returnScreen);

    void update(Director& director) override;
    void draw() override;
    bool isDone() override { return done; }
    Screen* next() override { return returnScreen; }
    void enter() override { pageExit.reset(); }
    void leave() override {}

private:
    bool done = false;
    PageExit pageExit;
    Screen* returnScreen;
    HighscoreTable table;
};
