#include "screens/title_screen.h"

#include <string_view>

#include "match/play_screen.h"
#include "resources/drawing.h"
#include "resources/text_object.h"
#include "screens/credits_screen.h"
#include "screens/director.h"
#include "screens/highscore_screen.h"
#include "screens/key_codes.h"

namespace {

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

// A text box in the -1 to 1 space, centred horizontally.
struct Box {
    float x;
    float y;
    float width;
    float height;
};

Box centredBox(float width, float height, float bottom)
{
    return {-width / 2.0f, bottom, width, height};
}

// Letters of a constant size: the box grows with the item's length. The lit item is drawn
// larger, but the pointer is always tested against the plain box.
Box itemBox(int index, std::size_t length, Size viewport, bool lit)
{
    const float letterWidth = lit ? 110.0f : 90.0f;
    const float height = lit ? 120.0f : 110.0f;
    return centredBox(letterWidth * static_cast<float>(length) / static_cast<float>(viewport.width),
                      height / static_cast<float>(viewport.height),
                      0.1f - 0.12f * static_cast<float>(index));
}

bool strictlyInside(const Box& box, float x, float y)
{
    return box.x < x && x < box.x + box.width && box.y < y && y < box.y + box.height;
}

void drawText(TextObject& textObject, std::string_view text, const Box& box)
{
    textObject.draw(text, box.x, box.y, box.width, box.height);
}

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
    const Point pointer = director.mousePosition();
    const float vw = static_cast<float>(viewport.width);
    const float vh = static_cast<float>(viewport.height);
    const float x = (2.0f * static_cast<float>(pointer.x) - vw) / vw;
    const float y = -(2.0f * static_cast<float>(pointer.y) - vh) / vh;

    // Nothing of an earlier visit survives a return to the menu.
    selected = -1;
    done = false;
    // Where two boxes overlap the upper item, earlier in the list, wins.
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (strictlyInside(itemBox(i, items[i].size(), viewport, false), x, y)) {
            selected = i;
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
    const float vw = static_cast<float>(viewport.width);
    const float vh = static_cast<float>(viewport.height);
    TextObject textObject(director());

    glColor4f(white.red, white.green, white.blue, 1.0f);
    drawText(textObject, title, centredBox(1100.0f / vw, 120.0f / vh, 0.5f));
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const bool lit = i == selected;
        const Colour& colour = lit ? white : grey;
        glColor4f(colour.red, colour.green, colour.blue, 1.0f);
        drawText(textObject, items[i], itemBox(i, items[i].size(), viewport, lit));
    }
    glColor4ub(192, 192, 255, 192);
    drawText(textObject, creditLine, centredBox(420.0f / vw, 30.0f / vh, -0.55f));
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
        return nullptr;
    default:
        break;
    }
    return chosen != nullptr ? chosen : this;
}
