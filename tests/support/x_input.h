#pragma once

#include <string>

// Real X input through xdotool: the server delivers it to the program as a person's would.
//
// A person's hand does not double-click by accident, so the presses sent here keep Windows'
// double-click rule, which the game's layer and Wine apply to a window whose class asks for
// double clicks: a press of the same button within the double-click time of the press before it,
// and within a few pixels of it, arrives as a double click, and the game ignores its second
// press. A press at the spot of the last one therefore waits until the double-click time has
// passed since that press was known to have reached the program, by this process's own clock,
// however fast the machine is. A test that means a double click says so with doubleClick().
namespace XInput {

// Moves the pointer to (x, y) inside `window`.
bool moveTo(unsigned long window, int x, int y);
// Presses and releases a mouse button (1 left, 3 right) where the pointer is.
bool click(int button = 1);
bool buttonDown(int button = 1);
bool buttonUp(int button = 1);
// Presses and releases a button with nothing between: both events in one batch, as quick as
// a tap can be.
bool tap(int button = 1);
// Moves the pointer to (x, y) inside `window` and taps there, all in one batch.
bool moveAndTap(unsigned long window, int x, int y, int button = 1);
// Two clicks of the button where the pointer is, well within the double-click time: the one
// way to send a double click on purpose.
bool doubleClick(int button = 1);
// Tells the hand that the program has now seen the last press (a frame has drawn what followed
// it). The double-click time is counted from here; until this is called it is counted from the
// moment the press was sent, which a program that takes its input late may see as too short.
void pressSeen();

// Key names as xdotool takes them: "a", "shift+b", "KP_1", "Escape", "Return", "BackSpace".
bool key(const std::string& names);
bool keyDown(const std::string& names);
bool keyUp(const std::string& names);
// Presses and releases the keys with nothing between, in one batch.
bool tapKey(const std::string& names);
// Gives `window` the keyboard focus.
bool focus(unsigned long window);
// Asks the window manager to make `window` the active one (_NET_ACTIVE_WINDOW), as a click on it
// in a task bar does, and waits until the window manager says it is.
bool activate(unsigned long window);

}  // namespace XInput
