#include "screens/title_screen.h"

#include "screens/director.h"

TitleScreen::TitleScreen() : items{"play", "highscores", "credits", "quit"}
{
}

TitleScreen::~TitleScreen() = default;

void TitleScreen::update(Director& director)
{
    selected = -1;
    done = false;
    if (director.isKeyDown(27)) {
        done = true;
        selected = 3;
    }
}

void TitleScreen::draw()
{
}

Screen* TitleScreen::next()
{
    return done && selected == 3 ? nullptr : this;
}
