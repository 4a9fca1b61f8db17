#pragma once

#include <cstdint>

// The frame drawn so far, before it is presented: `width` x `height` pixels of 8-bit RGBA into
// `rgba`, rows from the top.
void readFrame(std::uint8_t* rgba, int width, int height);
// Tells whoever waits that every frame is written.
void endFrames();
