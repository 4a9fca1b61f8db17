/*
 * Keeps the menu's state in two values, the item under the pointer and whether a choice was made,
 * and works both out afresh on each update. Drawing lights the item from the first, and the choice
 * of the following screen reads both, so an update has to come before either for them to match the
 * current input.
 */
#include "screens/title_screen.h"

#include <string_view>

#include "match/play_screen.h"
#include "resources/drawing.h"
#include "resources/text_object.h"
#include "screens/credits_screen.h"
#include "screens/director.h"
#include "screens/highscore_screen.h"
#include "screens/key_codes.h"
#include "screens/title_layout.h"

namespace {

// The index of "quit" in `items`. The order of that list, this constant and the cases in `next`
// have to change together.
constexpr int quitItem = 3;
constexpr std::string_view title = "krallo";
constexpr std::string_view creditLine = "coded on a winter night";

struct Colour {
    float red;
    float green;
    float blue;
};

constexpr Colour white{1.0f, 1.0f, 1.0f};
constexpr Colour grey{0.5f, 0.5f, 0.5f};

}  // namespace

TitleScreen::TitleScreen() : items{"play", "highscores", "credits", "quit"}
{
    creditsScreen = new CreditsScreen(this);
    playScreen = new PlayScreen(this);
    highscoreScreen = new HighscoreScreen(this);
}

TitleScreen::~TitleScreen()
{
    delete creditsScreen;
    delete playScreen;
    delete highscoreScreen;
}

void TitleScreen::update(Director& director)
{
    const Size viewport = Drawing::viewportSize();
    const ScreenPoint pointer = toScreenSpace(director.mousePosition(), viewport);

    // Nothing of an earlier visit survives a return to the menu.
    selected = -1;
    done = false;
    // Where two boxes overlap the upper item, earlier in the list, wins.
    for (std::size_t i = 0; i < items.size(); ++i) {
        // In a viewport 600 pixels high a plain box is 110 / 600 = 0.183 tall: item 0 spans 0.1 to
        // 0.283 and item 1 spans -0.02 to 0.163, so a pointer at 0.15 selects item 0.
        if (TitleLayout::itemBox(i, items[i].size(), false, viewport).contains(pointer)) {
            selected = static_cast<int>(i);
            break;
        }
    }
    if (selected >= 0 && director.leftPressed()) {
        done = true;
    }
    // The key's state, not a change of it; it overrides a click in the same frame.
    if (director.isKeyDown(KeyCode::escape)) {
        done = true;
        selected = quitItem;
    }
}

void TitleScreen::draw()
{
    const Size viewport = Drawing::viewportSize();
    TextObject textObject(director());

    glColor4f(white.red, white.green, white.blue, 1.0f);
    textObject.draw(title, TitleLayout::placed(TitleLayout::titleBox, viewport));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool lit = static_cast<int>(i) == selected;
        const Colour& colour = lit ? white : grey;
        glColor4f(colour.red, colour.green, colour.blue, 1.0f);
        // A lit item grows about its centre: in a viewport 800 pixels wide, "play" goes from 4 *
        // 90 / 800 = 0.45 to 0.55.
        textObject.draw(items[i], TitleLayout::itemBox(i, items[i].size(), lit, viewport));
    }
    glColor4ub(192, 192, 255, 192);
    textObject.draw(creditLine, TitleLayout::placed(TitleLayout::creditBox, viewport));
    Drawing::resetColour();
}

Screen* TitleScreen::next()
{
    if (!done) {
        return this;
    }
    Screen* chosen = this;
    switch (selected) {
    case 0:
        chosen = playScreen;
        break;
    case 1:
        chosen = highscoreScreen;
        break;
    case 2:
        chosen = creditsScreen;
        break;
    case quitItem:
        // Returned directly, because the null check at the end would turn it into this menu.
        return nullptr;
    default:
        break;
    }
    return chosen != nullptr ? chosen : this;
}
