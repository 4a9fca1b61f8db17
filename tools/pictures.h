#pragma once

#include "canvas.h"

#include <string>

// The game's pictures, each drawn from fixed seeds so that every run gives the same bytes.

// Night-time winter landscape, 2048 x 512, that repeats sideways.
Canvas makeBackdrop();

// The glyph grid: 8 x 8 cells of 64 pixels. Empty when the font file cannot be used.
Canvas makeFontSheet(const std::string& fontFile, std::string& error);

// The 3 x 3 board and its opacity (grey, white opaque), both `size` square.
Canvas makeBoard(int size);
Canvas makeBoardAlpha(int size);

// Nought in the left half, cross in the right, light on black; twice as wide as high.
Canvas makeMarks(int height);
