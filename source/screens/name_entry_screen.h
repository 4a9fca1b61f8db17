#pragma once

#include "screens/screen.h"

class Match;

#include "screens/director.h"

// Stand-in until the real name entry screen is merged: hands back on a press.
class NameEntryScreen : public Screen {
public:
    NameEntryScreen(Screen* returnTo, const Match& source) : returnScreen(returnTo), scoreSource(source) {}
    void update(Director& director) override { done = director.leftPressed(); }
    void draw() override {}
    bool isDone() override { return done; }
    Screen* next() override { return returnScreen; }
    void enter() override {}
    void leave() override {}

private:
    bool done = false;
    Screen* returnScreen;
    const Match& scoreSource;
};
