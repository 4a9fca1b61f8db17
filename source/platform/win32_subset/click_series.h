#pragma once

#include <cstdint>

// Windows' rule for double clicks in a window class with CS_DBLCLKS: a press of the same button
// within the double-click time (500 ms) of the previous press and within its reach (2 pixels
// either way, the 4 × 4 box of SM_CXDOUBLECLK) is a double click, and the press after a double
// click starts a new series. The systems count their series their own ways (SDL for each button
// alone, the browser only after the release), so the layer keeps the count itself.
class ClickSeries {
public:
    static constexpr std::uint32_t doubleClickTime = 500;
    static constexpr int doubleClickReach = 2;

    // Whether this press is the second of a double click. Time in milliseconds of any clock
    // that wraps as GetTickCount does.
    bool press(int button, int x, int y, std::uint32_t time);

private:
    int lastButton = -1;  // -1: no press that a next one could pair with
    int lastX = 0;
    int lastY = 0;
    std::uint32_t lastTime = 0;
};
