#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "screens/page_exit.h"
#include "screens/screen.h"

// A fixed page of seven lines of white text: what the game was written for, who wrote it and
// when, and where to read more. It leaves on a click or on Escape, but only once the button
// that opened it has come up, so that the click on the menu item does not close the page.
class CreditsScreen : public Screen {
public:
    static constexpr std::size_t lineCount = 7;
    using Page = std::array<std::string_view, lineCount>;

    explicit CreditsScreen(Screen* returnScreen);

    void update(Director& director) override;
    void draw() override;
    bool isDone() override { return done; }
    Screen* next() override { return returnScreen; }
    void enter() override { pageExit.reset(); }
    void leave() override {}

    // The lines from the top down; the fifth is empty.
    static const Page& page();

private:
    bool done = false;
    PageExit pageExit;
    Screen* returnScreen;
};
