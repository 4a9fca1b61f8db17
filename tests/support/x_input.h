#pragma once

#include <string>

// Real X input through xdotool: the server delivers it to the program as a person's would.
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
// Key names as xdotool takes them: "a", "shift+b", "KP_1", "Escape", "Return", "BackSpace".
bool key(const std::string& names);
bool keyDown(const std::string& names);
bool keyUp(const std::string& names);
// Presses and releases the keys with nothing between, in one batch.
bool tapKey(const std::string& names);
// Gives `window` the keyboard focus.
bool focus(unsigned long window);

}  // namespace XInput
