/*
 * Draws come from the generator unless a replacement function is set; seeding affects the
 * generator alone.
 */
#include "match/random_draw.h"

#include <random>

namespace {

std::minstd_rand generator;
DrawSource source = nullptr;

}  // namespace

std::uint32_t randomDraw()
{
    return source != nullptr ? source() : static_cast<std::uint32_t>(generator());
}

void seedRandomDraws(std::uint32_t seed)
{
    generator.seed(seed);
}

void setDrawSource(DrawSource newSource)
{
    source = newSource;
}
