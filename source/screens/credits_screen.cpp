#include "screens/credits_screen.h"

#include "resources/drawing.h"
#include "resources/text_object.h"
#include "screens/director.h"
#include "screens/page_layout.h"

namespace {

// Every character is one the font has a glyph for; each line fills the same width, so lines of
// similar length keep the letters of the page at a similar size.
constexpr CreditsScreen::Page lines = {
    "This game was made in one winter weekend for",
    "a small contest among friends: a whole game,",
    "menus and high scores included, written from",
    "scratch with only Win32 and OpenGL 1.1 calls.",
    "",
    "Written by the Krallo crew, January 2025",
    "More about it in the README that came with it",
};

}  // namespace

CreditsScreen::CreditsScreen(Screen* returnTo) : returnScreen(returnTo)
{
}

const CreditsScreen::Page& CreditsScreen::page()
{
    return lines;
}

void CreditsScreen::update(Director& director)
{
    done = pageExit.update(director);
}

void CreditsScreen::draw()
{
    TextObject textObject(director());
    Drawing::resetColour();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        textObject.draw(lines[i], PageLayout::credits.line(i));
    }
    Drawing::resetColour();
}
