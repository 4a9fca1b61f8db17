#pragma once

#include <cstdint>

// A small generator of our own, so the pictures come out the same with any standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    std::uint32_t next();
    // In [0, 1).
    float uniform();
    float between(float low, float high) { return low + (high - low) * uniform(); }

private:
    std::uint64_t state;
};

// Smooth value noise in [0, 1] that repeats horizontally: `period` lattice cells span one unit
// of the horizontal phase u, so a picture that maps its width to u from 0 to 1 wraps from its
// right edge to its left edge. y is in lattice cells and does not repeat.
class PeriodicNoise {
public:
    PeriodicNoise(std::uint32_t seed, int period) : noiseSeed(seed), cells(period) {}

    // Sum of octaves, each twice as fine as the last (the period doubles with it).
    float fractal(float u, float y, int octaves) const;

private:
    float lattice(int x, int y, int period, int octave) const;
    float octaveAt(float x, float y, int period, int octave) const;

    std::uint32_t noiseSeed;
    int cells;
};
