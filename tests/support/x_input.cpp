#include "support/x_input.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/driver_facts.h"
#include "support/program_process.h"

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

struct Spot {
    unsigned long window = 0;
    int x = 0;
    int y = 0;
};

// What the hand did last: where the pointer was sent, and the last press.
struct Hand {
    Spot pointer;
    bool pointerKnown = false;
    bool pressed = false;
    int pressButton = 0;
    Spot pressSpot;
    Clock::time_point pressTime;
};

Hand hand;

bool sameSpot(const Spot& a, const Spot& b)
{
    const int reach = driverFacts().sameSpotReachPixels;
    return a.window == b.window && std::abs(a.x - b.x) <= reach && std::abs(a.y - b.y) <= reach;
}

// Before a press of `button` where the pointer is: waits out the double-click time of the press
// before it when that press was at the same spot. This is the one wait of the input helpers that
// is not a poll: it waits for the program's clock to move on, which no picture shows.
void keepOutOfDoubleClick(int button)
{
    if (hand.pressed && hand.pointerKnown && hand.pressButton == button &&
        sameSpot(hand.pressSpot, hand.pointer)) {
        const DriverFacts& facts = driverFacts();
        std::this_thread::sleep_until(
            hand.pressTime + std::chrono::milliseconds(facts.doubleClickMilliseconds +
                                                       facts.doubleClickMarginMilliseconds));
    }
}

void recordPress(int button)
{
    hand.pressed = hand.pointerKnown;
    hand.pressButton = button;
    hand.pressSpot = hand.pointer;
    hand.pressTime = Clock::now();
}

bool xdotool(const std::string& arguments)
{
    return runCommand("xdotool " + arguments + " >/dev/null 2>&1") == 0;
}

std::string moveArguments(unsigned long window, int x, int y)
{
    hand.pointer = {window, x, y};
    hand.pointerKnown = true;
    return "mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
           std::to_string(y);
}

bool press(int button, const std::string& arguments)
{
    keepOutOfDoubleClick(button);
    const bool sent = xdotool(arguments);
    recordPress(button);
    return sent;
}

}  // namespace

namespace XInput {

bool moveTo(unsigned long window, int x, int y)
{
    return xdotool(moveArguments(window, x, y));
}

bool click(int button)
{
    return press(button, "click " + std::to_string(button));
}

bool buttonDown(int button)
{
    return press(button, "mousedown " + std::to_string(button));
}

bool buttonUp(int button)
{
    return xdotool("mouseup " + std::to_string(button));
}

bool tap(int button)
{
    const std::string name = std::to_string(button);
    return press(button, "mousedown " + name + " mouseup " + name);
}

bool moveAndTap(unsigned long window, int x, int y, int button)
{
    const std::string name = std::to_string(button);
    const std::string move = moveArguments(window, x, y);
    return press(button, move + " mousedown " + name + " mouseup " + name);
}

bool doubleClick(int button)
{
    // The series starts afresh: the first click must not be the second of an earlier one.
    const std::string name = std::to_string(button);
    const bool sent = press(button, "click --repeat 2 --delay 80 " + name);
    // The second click ended the series, so a press after it starts a new one.
    hand.pressed = false;
    return sent;
}

void pressSeen()
{
    hand.pressTime = Clock::now();
}

bool key(const std::string& names)
{
    return xdotool("key --delay 40 " + names);
}

bool keyDown(const std::string& names)
{
    return xdotool("keydown " + names);
}

bool keyUp(const std::string& names)
{
    return xdotool("keyup " + names);
}

bool tapKey(const std::string& names)
{
    return xdotool("keydown --delay 0 " + names + " keyup --delay 0 " + names);
}

bool focus(unsigned long window)
{
    return xdotool("windowfocus --sync " + std::to_string(window));
}

}  // namespace XInput
