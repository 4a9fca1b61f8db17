#include "icon.h"

#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace {

float length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return length(px - (ax + t * dx), py - (ay + t * dy));
}

// Inside a square from `low` to `high` on both axes with corners rounded by `radius`.
bool insideRoundedSquare(float u, float v, float low, float high, float radius)
{
    const float cx = std::clamp(u, low + radius, high - radius);
    const float cy = std::clamp(v, low + radius, high - radius);
    return u >= low && u <= high && v >= low && v <= high && length(u - cx, v - cy) <= radius;
}

struct Sample {
    Colour colour;
    bool covered = false;
};

// What the icon shows at (u, v), both from 0 to 1 with v downward. `stroke` is half the width
// of every line, wider on small icons so that a line never falls below about a pixel.
Sample iconAt(float u, float v, float stroke)
{
    constexpr float tileLow = 0.03f;
    constexpr float tileHigh = 0.97f;
    if (!insideRoundedSquare(u, v, tileLow, tileHigh, 0.19f)) {
        return {};
    }
    const Colour skyTop = {0.035f, 0.075f, 0.17f};
    const Colour skyBottom = {0.11f, 0.23f, 0.42f};
    const Colour ice = {0.80f, 0.91f, 1.0f};
    const Colour cross = {1.0f, 1.0f, 1.0f};
    const Colour nought = {1.0f, 0.2f, 0.2f};

    Sample sample{mix(skyTop, skyBottom, v), true};
    // A frosted rim a little inside the tile's edge.
    if (!insideRoundedSquare(u, v, tileLow + stroke * 0.9f, tileHigh - stroke * 0.9f, 0.19f - stroke)) {
        sample.colour = mix(sample.colour, ice, 0.35f);
    }

    constexpr float gridLow = 0.17f;
    constexpr float gridHigh = 0.83f;
    constexpr float cell = (gridHigh - gridLow) / 3.0f;
    for (int i = 1; i <= 2; ++i) {
        const float at = gridLow + cell * static_cast<float>(i);
        if (segmentDistance(u, v, at, gridLow, at, gridHigh) <= stroke ||
            segmentDistance(u, v, gridLow, at, gridHigh, at) <= stroke) {
            sample.colour = ice;
        }
    }

    const auto centreOf = [&](int index) { return gridLow + cell * (static_cast<float>(index) + 0.5f); };
    const float reach = cell * 0.3f;
    const float markStroke = stroke * 1.2f;
    // Crosses in the top left and bottom right cells, a nought in the middle.
    for (const int index : {0, 2}) {
        const float cx = centreOf(index);
        const float cy = centreOf(index);
        if (segmentDistance(u, v, cx - reach, cy - reach, cx + reach, cy + reach) <= markStroke ||
            segmentDistance(u, v, cx + reach, cy - reach, cx - reach, cy + reach) <= markStroke) {
            sample.colour = cross;
        }
    }
    const float r = length(u - centreOf(1), v - centreOf(1));
    if (std::fabs(r - reach * 1.05f) <= markStroke) {
        sample.colour = nought;
    }
    return sample;
}

}  // namespace

std::vector<std::uint8_t> makeIcon(int size)
{
    constexpr int samples = 4;
    const float side = static_cast<float>(size);
    const float stroke = std::max(0.022f, 0.55f / side);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const auto toByte = [](float value) {
        return static_cast<std::uint8_t>(std::clamp(std::floor(value * 255.0f + 0.5f), 0.0f, 255.0f));
    };

    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Colour summed over the covered samples; the share covered is the opacity.
            Colour sum;
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / samples) / side;
                    const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / samples) / side;
                    const Sample sample = iconAt(u, v, stroke);
                    if (sample.covered) {
                        sum = sum + sample.colour;
                        ++covered;
                    }
                }
            }
            std::uint8_t* pixel = rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
            if (covered > 0) {
                const Colour mean = sum * (1.0f / static_cast<float>(covered));
                pixel[0] = toByte(mean.r);
                pixel[1] = toByte(mean.g);
                pixel[2] = toByte(mean.b);
                pixel[3] = toByte(static_cast<float>(covered) / (samples * samples));
            }
        }
    }
    return rgba;
}
