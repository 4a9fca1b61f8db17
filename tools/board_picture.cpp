#include "pictures.h"

#include "noise.h"

#include <algorithm>
#include <cmath>

namespace {

// The board as frosted ice: clear-ish panes in a frame of thick ice bars on the cell edges.
// Both pictures come from the same description, so colour and opacity line up.
struct BoardPoint {
    float lineDistance;  // pixels from the middle of the nearest bar (grid line or frame)
    float frost;         // 0 to 1: how much frost has grown at this point
    float sparkle;       // 0 to 1: crystal glints
    float ice;           // 0 to 1: cloudy texture inside the bars
};

class BoardDesign {
public:
    explicit BoardDesign(int size)
        : pixels(static_cast<float>(size)), halfBar(static_cast<float>(size) * 0.021f),
          frame(static_cast<float>(size) * 0.018f), grain(91, 96), ferns(92, 12), veins(93, 20), cloud(94, 48)
    {
    }

    BoardPoint at(int x, int y) const
    {
        const float px = static_cast<float>(x) + 0.5f;
        const float py = static_cast<float>(y) + 0.5f;
        const float third = pixels / 3.0f;
        // Bars lie on the thirds and, as a frame, along the picture's edges.
        const auto toBar = [&](float v) {
            const float edge = std::min(v, pixels - v) - frame;
            const float grid = std::min(std::fabs(v - third), std::fabs(v - 2.0f * third));
            return std::min(std::fabs(edge), grid);
        };
        const auto toCorner = [&](float v) {
            const float cell = std::fmod(v, third);
            return std::min(cell, third - cell);
        };
        BoardPoint point{};
        point.lineDistance = std::min(toBar(px), toBar(py));

        const float u = px / pixels;
        const float v = py / pixels;
        // Frost grows out of each pane's corners in feathery tongues and creeps along its sides.
        const float tongues = ferns.fractal(u, v * 12.0f, 5);
        const float cornerX = toCorner(px);
        const float cornerY = toCorner(py);
        const float corner = std::sqrt(cornerX * cornerX + cornerY * cornerY);
        const float cornerReach = third * (0.22f + 0.35f * tongues);
        const float sideReach = 4.0f + 14.0f * tongues * tongues;
        const float fromCorner = std::exp(-corner / cornerReach);
        const float fromSide = std::exp(-std::max(point.lineDistance - halfBar, 0.0f) / sideReach);
        // Ridged noise draws thin branching veins, like ice ferns on a window.
        const float vein = 1.0f - std::fabs(2.0f * veins.fractal(u, v * 20.0f, 4) - 1.0f);
        const float veined = vein * vein * vein * vein;
        const float near = std::max(fromCorner * 1.2f, fromSide);
        point.frost = clamp01(near * (0.25f + 0.95f * veined) - 0.05f);
        const float fine = grain.fractal(u, v * 96.0f, 2);
        point.sparkle = smoothStep(0.86f, 0.95f, fine) * clamp01(near * 1.5f);
        point.ice = cloud.fractal(u, v * 48.0f, 3);
        return point;
    }

    float bar() const { return halfBar; }

private:
    float pixels;
    float halfBar;
    float frame;
    PeriodicNoise grain;
    PeriodicNoise ferns;
    PeriodicNoise veins;
    PeriodicNoise cloud;
};

// How much of a bar covers a point, with a soft antialiased edge.
float barCoverage(const BoardPoint& point, float halfBar)
{
    return clamp01(halfBar - point.lineDistance + 0.75f);
}

}  // namespace

Canvas makeBoard(int size)
{
    const BoardDesign design(size);
    Canvas canvas(size, size);
    const Colour pane{0.30f, 0.50f, 0.78f};
    const Colour frost{0.80f, 0.90f, 1.0f};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const BoardPoint p = design.at(x, y);
            Colour colour = mix(pane, frost, p.frost) + Colour{1.0f, 1.0f, 1.0f} * (p.sparkle * 0.6f);
            // A bar is a rounded rod of ice: a white crest, cyan sides, cloudy inside.
            const float across = clamp01(p.lineDistance / design.bar());
            const Colour side{0.50f, 0.80f, 1.0f};
            const Colour bar = mix(mix(Colour{1.0f, 1.0f, 1.0f}, side, across * across), side, 0.5f * p.ice);
            colour = mix(colour, bar, barCoverage(p, design.bar()));
            canvas.at(x, y) = colour;
        }
    }
    return canvas;
}

Canvas makeBoardAlpha(int size)
{
    const BoardDesign design(size);
    Canvas canvas(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const BoardPoint p = design.at(x, y);
            // Panes stay mostly see-through; frost and the bars are opaque.
            const float glow = std::exp(-std::max(p.lineDistance - design.bar(), 0.0f) / 3.0f) * 0.5f;
            const float pane = 0.14f + 0.62f * p.frost + 0.3f * p.sparkle;
            const float opacity = std::max({barCoverage(p, design.bar()), glow, clamp01(pane)});
            canvas.at(x, y) = {opacity, opacity, opacity};
        }
    }
    return canvas;
}
