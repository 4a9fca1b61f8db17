/*
 * Gives repeatable pseudo-random numbers in two forms: a generator that steps a 64-bit state, and
 * a noise field that hashes lattice points with its seed and changes no state. The field blends
 * the four lattice values around a point, and fractal adds finer octaves of it, dividing by the
 * summed weights to stay within 0 to 1.
 */
#include "noise.h"

#include <cmath>

std::uint32_t Random::next()
{
    // SplitMix64.
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

float Random::uniform()
{
    // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216,
    // still below 1.
    return static_cast<float>(next() >> 8) / 16777216.0f;
}

namespace {

std::uint32_t hash(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    std::uint32_t h = a * 0x8DA6B343u ^ b * 0xD8163841u ^ c * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float fade(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float PeriodicNoise::lattice(int x, int y, int period, int octave) const
{
    // The second remainder brings negatives into range: with a period of 8, x = -1 gives 7.
    const int wrapped = ((x % period) + period) % period;
    const std::uint32_t h = hash(static_cast<std::uint32_t>(wrapped),
                                 static_cast<std::uint32_t>(y) + 0x1000u * static_cast<std::uint32_t>(octave),
                                 noiseSeed);
    return static_cast<float>(h >> 8) / 16777215.0f;
}

float PeriodicNoise::octaveAt(float x, float y, int period, int octave) const
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = fade(x - fx);
    const float ty = fade(y - fy);
    const float top = lattice(ix, iy, period, octave) * (1.0f - tx) + lattice(ix + 1, iy, period, octave) * tx;
    const float bottom =
        lattice(ix, iy + 1, period, octave) * (1.0f - tx) + lattice(ix + 1, iy + 1, period, octave) * tx;
    return top * (1.0f - ty) + bottom * ty;
}

float PeriodicNoise::fractal(float u, float y, int octaves) const
{
    const float x = u * static_cast<float>(cells);
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    float scale = 1.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        // The period grows with the scale: 8 cells become 16, then 32, so each octave still meets
        // itself at u = 1.
        sum += octaveAt(x * scale, y * scale, cells * static_cast<int>(scale), octave) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    return sum / total;
}
