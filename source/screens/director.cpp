/*
 * Drives the game one frame at a time: step runs the current screen and any hand-over, then
 * takeSnapshot records the input. The edge queries set what the window reports now against that
 * record, so screens must ask them while they update or draw, before the record is renewed.
 * Queries and record both go through keySeen and buttonsSeen, which keeps the two comparable.
 * Until setWindow has supplied a window, frame does nothing and the edge queries answer false.
 */
#include "screens/director.h"

#include "platform/win32.h"
#include "resources/drawing.h"
#include "screens/screen.h"
#include "screens/title_screen.h"
#include "shell/gl_window.h"

Director::Director() : Director(new TitleScreen)
{
}

// The first screen becomes current without a call to enter, which only a hand-over makes.
Director::Director(Screen* first) : screen(first), firstScreen(first)
{
}

Director::~Director()
{
    // Deleting the current screen would leak the whole graph after a quit from the menu (no
    // screen is current then) and every screen but one after a close elsewhere. The first
    // screen owns all the others, so deleting it releases each of them once.
    delete firstScreen;
}

void Director::setWindow(GlWindow* newWindow)
{
    window = newWindow;
}

// Needs a current OpenGL context, because each texture is uploaded as it is loaded.
void Director::loadResources()
{
    textures.load(Drawing::backdropTexture, "");
    textures.load(Drawing::fontTexture, "");
    textures.load(Drawing::boardTexture, Drawing::boardAlphaPicture);
    textures.load(Drawing::marksTexture, "");
    sounds.load("hi.wav");
    sounds.load("laugh.wav");
    sounds.load("good.wav");
    playSound("hi.wav");
}

void Director::frame()
{
    if (window == nullptr) {
        return;
    }
    step();
    takeSnapshot();
}

void Director::step()
{
    if (screen != nullptr) {
        screen->tick(*this);
        screen->render();
        // Asked after render, so a finishing screen is still drawn and its successor first appears
        // in the next frame.
        if (screen->isDone()) {
            Screen* following = screen->next();
            if (following != nullptr) {
                // A screen that names itself as next is entered again without being left.
                if (following != screen) {
                    screen->leave();
                }
                following->enter();
            }
            screen = following;
        }
    }
    // A null next gets here in the same frame, without a call to leave.
    if (screen == nullptr) {
        PostQuitMessage(0);
    }
}

void Director::takeSnapshot()
{
    // What this frame saw, presses shorter than the frame included; their releases then show
    // in the next frame, against this snapshot.
    for (int code = 0; code < 256; ++code) {
        snapshot.keys[code] = keySeen(static_cast<std::uint8_t>(code)) ? 1 : 0;
    }
    const Point mouse = window->mousePosition();
    snapshot.mouseX = mouse.x;
    snapshot.mouseY = mouse.y;
    const ButtonState buttons = buttonsSeen();
    snapshot.leftButton = buttons.left;
    snapshot.rightButton = buttons.right;
    // Comes last, because keySeen and buttonsSeen above still need the presses.
    window->forgetPresses();
}

bool Director::keySeen(std::uint8_t code) const
{
    return window->keyDown(code) != 0 || window->keyWentDown(code) != 0;
}

ButtonState Director::buttonsSeen() const
{
    const ButtonState live = window->buttons();
    const ButtonState pressed = window->buttonsWentDown();
    return {static_cast<std::uint8_t>(live.left | pressed.left),
            static_cast<std::uint8_t>(live.right | pressed.right)};
}

// A button held for two frames and then let go is seen as 1, 1, 0 against snapshots of 0, 1, 1:
// leftPressed holds in the first frame only, leftReleased in the third.
bool Director::leftPressed() const
{
    return window != nullptr && buttonsSeen().left != 0 && snapshot.leftButton == 0;
}

bool Director::leftReleased() const
{
    return window != nullptr && buttonsSeen().left == 0 && snapshot.leftButton != 0;
}

bool Director::rightPressed() const
{
    return window != nullptr && buttonsSeen().right != 0 && snapshot.rightButton == 0;
}

bool Director::rightReleased() const
{
    return window != nullptr && buttonsSeen().right == 0 && snapshot.rightButton != 0;
}

bool Director::keyPressed(std::uint8_t code) const
{
    return window != nullptr && keySeen(code) && snapshot.keys[code] == 0;
}

bool Director::keyReleased(std::uint8_t code) const
{
    return window != nullptr && !keySeen(code) && snapshot.keys[code] != 0;
}

bool Director::isKeyDown(std::uint8_t code) const
{
    return window != nullptr && keySeen(code);
}

Point Director::mousePosition() const
{
    return window != nullptr ? window->mousePosition() : Point{};
}

void Director::bindTexture(std::string_view name)
{
    textures.bind(name);
}

Size Director::textureSize(std::string_view name) const
{
    return textures.size(name);
}

void Director::playSound(const std::string& name)
{
    sounds.play(name);
}
