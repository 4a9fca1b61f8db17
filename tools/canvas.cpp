/*
 * Colours are added and mixed as unbounded floats, and the limit to 0 to 1 comes when toBytes
 * rounds them to 8 bits. Drawing wraps columns around the sides but drops rows beyond the top or
 * bottom.
 */
#include "canvas.h"

#include "noise.h"

#include <algorithm>
#include <cmath>

Colour operator+(Colour a, Colour b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

Colour operator*(Colour a, float k)
{
    return {a.r * k, a.g * k, a.b * k};
}

Colour mix(Colour a, Colour b, float t)
{
    return a * (1.0f - t) + b * t;
}

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

float smoothStep(float edge0, float edge1, float v)
{
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

Canvas::Canvas(int width, int height, Colour fill)
    : w(width), h(height), pixels(static_cast<std::size_t>(width * height), fill)
{
}

Colour& Canvas::atWrapped(int x, int y)
{
    // In C++ the remainder of a negative number is negative, hence the second step: with a width
    // of 8, column -1 becomes 7.
    return at(((x % w) + w) % w, y);
}

void Canvas::blend(int x, int y, Colour colour, float coverage)
{
    if (y < 0 || y >= h || coverage <= 0.0f) {
        return;
    }
    Colour& pixel = atWrapped(x, y);
    pixel = mix(pixel, colour, clamp01(coverage));
}

void Canvas::add(int x, int y, Colour light)
{
    if (y < 0 || y >= h) {
        return;
    }
    Colour& pixel = atWrapped(x, y);
    pixel = pixel + light;
}

std::vector<std::uint8_t> Canvas::toBytes(std::uint32_t ditherSeed) const
{
    std::vector<std::uint8_t> bytes(pixels.size() * 3);
    Random random(ditherSeed);
    const auto toByte = [](float v, float dither) {
        const float scaled = clamp01(v) * 255.0f + dither;
        return static_cast<std::uint8_t>(std::clamp(std::floor(scaled + 0.5f), 0.0f, 255.0f));
    };
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // A pure black pixel stays black: the font and the marks rely on black being exact.
        const Colour& p = pixels[i];
        const bool black = p.r <= 0.0f && p.g <= 0.0f && p.b <= 0.0f;
        // Black pixels draw no random numbers, so turning one black shifts the dither of those
        // after it. One value serves all three channels, which avoids coloured specks.
        const float dither = ditherSeed == 0 || black ? 0.0f : random.uniform() - random.uniform();
        bytes[i * 3] = toByte(p.r, dither);
        bytes[i * 3 + 1] = toByte(p.g, dither);
        bytes[i * 3 + 2] = toByte(p.b, dither);
    }
    return bytes;
}
