#pragma once

#include <string>
#include <vector>

#include "screens/screen.h"

// The title menu: "play", "highscores", "credits" and "quit" under the title, the item under the
// pointer lit; a click on an item hands over to its screen, "quit" or a held Escape ends the
// program. It owns the three screens that it leads to.
class TitleScreen : public Screen {
public:
    TitleScreen();
    ~TitleScreen() override;

    void update(Director& director) override;
    void draw() override;
    bool isDone() override { return done; }
    Screen* next() override;
    void enter() override {}
    void leave() override {}

    // The item under the pointer in this frame, -1 for none.
    int selectedItem() const { return selected; }

private:
    std::vector<std::string> items;
    int selected = -1;
    bool done = false;
    // Owned; each comes back to this menu when it is finished. Until a screen exists, choosing
    // its item keeps the menu current.
    Screen* creditsScreen = nullptr;
    Screen* playScreen = nullptr;
    Screen* highscoreScreen = nullptr;
};
