#pragma once

#include "support/pixels.h"

// Fixture pictures in the layouts that the game addresses, for tests that must not depend on
// the look of the game's own pictures.

// A 512 x 512 font in which the drawn band of every glyph cell is a solid block of `colour` and
// all else is black: every character shows as a block.
Pixels blockFont(Rgb colour = {255, 255, 255});

// A font of side `size` (512 or more) in which the band of glyph cell g is filled with
// glyphColour(g) and framed by its outermost columns and rows in glyphEdgeColour(g), the rest of
// each cell is pure blue and everything beyond the 512-pixel grid grey, so a sampled colour
// tells which cell and which part of the picture was drawn, and a band taken one texel too wide
// or too narrow shows at its edges.
Pixels codedFont(int size = 512);
// Red tells the cell's column, green its row, both from 255 down in steps of 16; blue is 0.
Rgb glyphColour(int glyph);
// The same red and green with full blue.
Rgb glyphEdgeColour(int glyph);
// A texel as drawn in white with the colour-keyed blend over black: each channel squared.
Rgb keyedOverBlack(Rgb texel);

// A backdrop in which column c has red c % 256 and green c / 256 over blue 200, so every column
// of a picture up to 65536 pixels wide has its own colour, and none is black.
Pixels columnBackdrop(int width, int height);
