#pragma once

#include <cstdint>

// The numbers behind the computer's random tries: non-negative integers from a generator that
// the board seeds once with the calendar time.
std::uint32_t randomDraw();
void seedRandomDraws(std::uint32_t seed);

// Tests script the draws through this seam; nullptr goes back to the generator.
using DrawSource = std::uint32_t (*)();
void setDrawSource(DrawSource source);
