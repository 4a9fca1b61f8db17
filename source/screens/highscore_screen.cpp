/*
 * Each draw refreshes the table first, then formats and draws its rows from the top down, while
 * update only asks the page exit whether to leave.
 */
#include "screens/highscore_screen.h"

#include <string_view>

#include "resources/drawing.h"
#include "resources/text_object.h"
#include "screens/director.h"

namespace {

constexpr float rowLeft = -0.8f;
constexpr float rowWidth = 1.6f;
constexpr float rowHeight = 0.12f;
// Row i has its bottom at 0.5 - 0.12 * i, so row 0 spans 0.5 to 0.62 and row 1 spans 0.38 to 0.5.
constexpr float firstRowBottom = 0.5f;
// The best result in white, the others in grey.
constexpr float firstRowGrey = 1.0f;
constexpr float otherRowsGrey = 0.7f;

}  // namespace

HighscoreScreen::HighscoreScreen(Screen* returnTo) : returnScreen(returnTo)
{
}

void HighscoreScreen::update(Director& director)
{
    done = pageExit.update(director);
}

void HighscoreScreen::draw()
{
    table.refresh();
    TextObject textObject(director());
    char row[HighscoreTable::longestRow];
    Drawing::resetColour();
    for (unsigned i = 0; i < table.count(); ++i) {
        const float grey = i == 0 ? firstRowGrey : otherRowsGrey;
        glColor4f(grey, grey, grey, grey);
        // One buffer serves all rows, so each is drawn before the next is formatted.
        const std::string_view text = table.formatRow(i, row);
        textObject.draw(text, rowLeft, firstRowBottom - rowHeight * static_cast<float>(i), rowWidth,
                        rowHeight);
    }
    Drawing::resetColour();
}
