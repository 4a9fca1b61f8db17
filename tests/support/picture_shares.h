#pragma once

#include <cstdint>

#include "support/x_display.h"

// The share of the pixels in a box of a captured picture (from left and top, up to but not
// including right and bottom; clipped to the picture) whose colour passes a test. 0 for an empty
// box.
using ColourTest = bool (*)(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int floor);
double pixelShare(const XDisplay::Picture& picture, int left, int top, int right, int bottom,
                  ColourTest passes, int floor = 0);

// All three channels at least `floor`: white text, the pointer.
double brightShare(const XDisplay::Picture& picture, int left, int top, int right, int bottom,
                   int floor = 230);
// Clearly red: the computer's marks, "You lost...".
double redShare(const XDisplay::Picture& picture, int left, int top, int right, int bottom);
// One channel strongly lit: the blinking red or blue "play" button.
double litShare(const XDisplay::Picture& picture, int left, int top, int right, int bottom);
