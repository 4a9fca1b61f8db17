#pragma once

#include <string>
#include <vector>

#include "screens/screen.h"

class CreditsScreen;
class PlayScreen;
class HighscoreScreen;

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

    int selectedItem() const { return selected; }

private:
    std::vector<std::string> items;
    int selected = -1;
    bool done = false;
    CreditsScreen* creditsScreen = nullptr;
    PlayScreen* playScreen = nullptr;
    HighscoreScreen* highscoreScreen = nullptr;
};
