#pragma once

#include <cstdint>
#include <vector>

struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

Colour operator+(Colour a, Colour b);
Colour operator*(Colour a, float k);
Colour mix(Colour a, Colour b, float t);

// A picture being drawn: linear floating-point channels, rows top first (the way the pictures
// are designed), converted to bytes only when written out.
class Canvas {
public:
    Canvas(int width, int height, Colour fill = {});

    int width() const { return w; }
    int height() const { return h; }

    Colour& at(int x, int y) { return pixels[static_cast<std::size_t>(y * w + x)]; }
    const Colour& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
    // Columns wrap around, for pictures that repeat sideways.
    Colour& atWrapped(int x, int y);

    // Covers a pixel by `coverage` (0 to 1) of `colour`.
    void blend(int x, int y, Colour colour, float coverage);
    // Adds light, for glows and stars.
    void add(int x, int y, Colour light);

    // The picture as 8-bit red, green, blue, rows top first. A small fixed-seed dither keeps
    // dark gradients from banding while giving the same bytes on every run.
    std::vector<std::uint8_t> toBytes(std::uint32_t ditherSeed) const;

private:
    int w;
    int h;
    std::vector<Colour> pixels;
};

float clamp01(float v);
float smoothStep(float edge0, float edge1, float v);
