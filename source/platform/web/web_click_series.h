#pragma once

#include <cstdint>

// Windows' rule for double clicks in a window class with CS_DBLCLKS: a press of the same button
// within 500 ms of the previous press and within 2 pixels of it either way is a double click,
// and the press after a double click starts a new series. The browser counts clicks its own way
// (and only after the release), so the layer keeps the count itself.
class ClickSeries {
public:
    // Whether this press is the second of a double click. Time in GetTickCount milliseconds.
    bool press(int button, int x, int y, std::uint32_t time);

private:
    int lastButton = -1;
    int lastX = 0;
    int lastY = 0;
    std::uint32_t lastTime = 0;
};
