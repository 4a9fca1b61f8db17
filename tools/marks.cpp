#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace {

// Distance from a point to the segment a-b.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = px - (ax + t * dx);
    const float ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Brightness of a rounded stroke at `offset` across it (-1 to 1): a bright crest and slightly
// darker sides, so the mark reads as a solid piece under any tint. The light comes from the
// upper left, as `light` (-1 to 1) tells where the crest leans.
float strokeShade(float offset, float light)
{
    const float crest = std::exp(-(offset - light * 0.35f) * (offset - light * 0.35f) * 6.0f);
    return 0.74f + 0.26f * crest;
}

}  // namespace

Canvas makeMarks(int height)
{
    const float h = static_cast<float>(height);
    Canvas canvas(height * 2, height);
    const float centre = h * 0.5f;
    const float ringRadius = h * 0.31f;
    const float halfStroke = h * 0.075f;
    const float crossReach = h * 0.27f;
    constexpr int samples = 4;

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < height * 2; ++x) {
            float sum = 0.0f;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / samples;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / samples;
                    if (x < height) {
                        // The nought: a ring around the middle of the left half.
                        const float dx = px - centre;
                        const float dy = py - centre;
                        const float r = std::sqrt(dx * dx + dy * dy);
                        const float offset = (r - ringRadius) / halfStroke;
                        if (std::fabs(offset) <= 1.0f) {
                            // Light from the upper left: the crest leans outwards there.
                            const float facing = -(dx + dy) / (std::max(r, 1.0f) * 1.4142f);
                            sum += strokeShade(offset, facing);
                        }
                    } else {
                        // The cross: two bars with rounded ends in the right half.
                        const float cx = h + centre;
                        const float d1 = segmentDistance(px, py, cx - crossReach, centre - crossReach, cx + crossReach,
                                                         centre + crossReach);
                        const float d2 = segmentDistance(px, py, cx + crossReach, centre - crossReach, cx - crossReach,
                                                         centre + crossReach);
                        const float d = std::min(d1, d2);
                        if (d <= halfStroke) {
                            sum += strokeShade(d / halfStroke, 0.0f);
                        }
                    }
                }
            }
            const float v = sum / (samples * samples);
            canvas.at(x, y) = {v, v, v};
        }
    }
    return canvas;
}
