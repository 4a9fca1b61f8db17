#pragma once

// The facts that both test drivers rely on, from support/driver_facts.json, which the page's
// driver (web/game_page.mjs) reads too: a change of the pointer or of the double-click rule is
// one edit there.
struct DriverFacts {
    // The cross-hair is white at 80 % over the picture, so every pixel of its row and column is
    // at least this light in every channel, while no row or column of any screen is that light
    // throughout without it.
    int crosshairFloor;
    // How far the pointer steps aside to prove a frame, in pixels of the game's design width:
    // beyond the 5-pixel width of the cross-hair's lines, so that the old and the new line share
    // no column.
    int stepAsidePixels;
    int designWidth;
    // Windows' default double-click time, which the layer and Wine use, and a margin beyond it:
    // the program counts whole milliseconds and may stamp a press a little after it was sent.
    int doubleClickMilliseconds;
    int doubleClickMarginMilliseconds;
    // Presses this close or closer count as at the same spot: the double-click box is 4 pixels
    // wide (2 either way), and this leaves room for rounding.
    int sameSpotReachPixels;
};

// Read once; a fact the file does not give ends the test program with a message.
const DriverFacts& driverFacts();
