/*
 * Paints the winter landscape from back to front on one canvas: sky, stars, moon, then three
 * layers of land with pines on the nearer two, and last glints and falling flakes. Each layer of
 * land gets its skyline from a Profile, which paintLand fills downwards, so later layers hide what
 * lies behind them. Profiles and noise repeat over the width, which lets the picture tile
 * sideways. Seeds are fixed, so the order of draws from a Random decides the result. Several
 * painters pass coordinates beyond the edges to the canvas and rely on it to accept these.
 */
#include "pictures.h"

#include "noise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float pi = 3.14159265358979f;

// A skyline height that repeats exactly once across the picture: a sum of sines (or of ridged
// sines for sharp peaks) with whole-number frequencies.
class Profile {
public:
    // Each frequency draws twice, amplitude then phase, so appending one leaves the earlier
    // harmonics as they were. A higher roughness weakens the high frequencies more. The list must
    // not be empty, or at() would divide by a total of 0.
    Profile(std::uint64_t seed, std::vector<int> frequencies, float roughness, bool ridged)
        : ridgedPeaks(ridged)
    {
        Random random(seed);
        for (int k : frequencies) {
            const float amplitude = std::pow(static_cast<float>(k), -roughness) * random.between(0.6f, 1.0f);
            harmonics.push_back({k, amplitude, random.between(0.0f, 2.0f * pi)});
            total += amplitude;
        }
    }

    // Height in [0, 1] at phase u in [0, 1).
    float at(float u) const
    {
        float sum = 0.0f;
        for (const Harmonic& h : harmonics) {
            if (ridgedPeaks) {
                // The absolute value hides the sign change of a half turn, so pi rather than 2 *
                // pi is enough to repeat at u = 1 even for odd frequencies. Peaks stand where the
                // sine is 0, and squaring makes them narrower.
                const float v = 1.0f - std::fabs(std::sin(pi * static_cast<float>(h.frequency) * u + h.phase));
                sum += h.amplitude * v * v;
            } else {
                sum += h.amplitude * (0.5f + 0.5f * std::sin(2.0f * pi * static_cast<float>(h.frequency) * u + h.phase));
            }
        }
        return sum / total;
    }

private:
    struct Harmonic {
        int frequency;
        float amplitude;
        float phase;
    };
    std::vector<Harmonic> harmonics;
    float total = 0.0f;
    bool ridgedPeaks;
};

struct Scene {
    int width;
    int height;
    float horizon;  // y of the lowest sky, in pixels from the top
};

// Skyline of a layer in pixels from the top, one value per column.
std::vector<float> skyline(const Scene& scene, const Profile& profile, float top, float bottom)
{
    std::vector<float> line(static_cast<std::size_t>(scene.width));
    for (int x = 0; x < scene.width; ++x) {
        const float u = static_cast<float>(x) / static_cast<float>(scene.width);
        // Smaller y is higher, so a height of 1 gives top and 0 gives bottom; a height of 0.5
        // between 184 and 318 gives 251.
        line[static_cast<std::size_t>(x)] = bottom - (bottom - top) * profile.at(u);
    }
    return line;
}

float wrappedAt(const std::vector<float>& line, int x)
{
    const int n = static_cast<int>(line.size());
    // Also takes x below 0: with 2048 columns, -3 reads column 2045.
    return line[static_cast<std::size_t>(((x % n) + n) % n)];
}

void paintSky(Canvas& canvas, const Scene& scene)
{
    const Colour zenith{0.006f, 0.010f, 0.040f};
    const Colour middle{0.018f, 0.032f, 0.095f};
    const Colour horizonGlow{0.060f, 0.085f, 0.180f};
    PeriodicNoise clouds(11, 8);
    PeriodicNoise rays(12, 160);
    PeriodicNoise patches(13, 4);

    for (int y = 0; y < scene.height; ++y) {
        const float t = std::min(static_cast<float>(y) / scene.horizon, 1.0f);
        // Both halves give the middle colour at t = 0.55, so the gradient has no step there. Below
        // the horizon t stays at 1.
        const Colour base = t < 0.55f ? mix(zenith, middle, t / 0.55f)
                                      : mix(middle, horizonGlow, std::pow((t - 0.55f) / 0.45f, 1.5f));
        for (int x = 0; x < scene.width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(scene.width);
            const float fy = static_cast<float>(y) / static_cast<float>(scene.height);
            // Thin haze that catches a little moonlight.
            const float haze = clouds.fractal(u, fy * 3.0f, 4);
            const float wisps = smoothStep(0.52f, 0.85f, haze) * 0.35f;

            // A faint aurora: rays hanging from a wavy, ragged lower edge.
            const float edge = static_cast<float>(scene.height) * (0.20f + 0.04f * std::sin(2.0f * pi * (2.0f * u) + 1.3f) +
                                               0.025f * std::sin(2.0f * pi * (5.0f * u) + 0.4f));
            const float ray = rays.fractal(u, fy * 1.5f, 2);
            // Pixels above the lower edge, negative below it; the ray shifts the edge by up to 15
            // pixels either way, which makes it ragged.
            const float above = edge - static_cast<float>(y) + 30.0f * (ray - 0.5f);
            float curtain = 0.0f;
            if (above > -20.0f) {
                // Below the edge the light dies out over 20 pixels; above it, each 45 pixels leave
                // about 37 percent of it.
                const float rise = above < 0.0f ? smoothStep(-20.0f, 0.0f, above) : std::exp(-above / 45.0f);
                // A constant y makes this depend on the column alone, so a patch dims whole rays
                // from top to bottom.
                const float patch = smoothStep(0.35f, 0.75f, patches.fractal(u, 0.5f, 2));
                curtain = rise * (0.08f + 0.92f * ray * ray * ray) * patch;
            }
            const Colour aurora = mix(Colour{0.03f, 0.21f, 0.14f}, Colour{0.06f, 0.05f, 0.17f},
                                      clamp01(above / 120.0f)) * curtain;

            canvas.at(x, y) = base + Colour{0.05f, 0.06f, 0.09f} * wisps + aurora;
        }
    }
}

void paintStars(Canvas& canvas, const Scene& scene)
{
    Random random(21);
    const int count = scene.width * scene.height / 900;
    for (int i = 0; i < count; ++i) {
        const float x = random.between(0.0f, static_cast<float>(scene.width));
        const float y = random.between(0.0f, scene.horizon * 0.95f);
        // Fewer and fainter stars towards the horizon.
        if (random.uniform() < std::pow(y / scene.horizon, 1.5f)) {
            continue;
        }
        const float u = random.uniform();
        // The fourth power keeps bright stars rare: u = 0.5 gives only 0.175, and u must exceed
        // about 0.94 to pass the 0.8 that earns glints.
        const float brightness = 0.12f + 0.88f * u * u * u * u;
        const float sigma = 0.45f + 0.45f * brightness;
        const Colour tint = mix(Colour{0.80f, 0.87f, 1.0f}, Colour{1.0f, 0.93f, 0.80f}, random.uniform());
        const int cx = static_cast<int>(std::floor(x));
        const int cy = static_cast<int>(std::floor(y));
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const float px = static_cast<float>(cx + dx) + 0.5f - x;
                const float py = static_cast<float>(cy + dy) + 0.5f - y;
                const float g = std::exp(-(px * px + py * py) / (2.0f * sigma * sigma));
                canvas.add(cx + dx, cy + dy, tint * (brightness * g));
            }
        }
        if (brightness > 0.8f) {
            // The brightest few get short cross-shaped glints.
            for (int d = 2; d <= 7; ++d) {
                const float glint = brightness * 0.30f * std::exp(-static_cast<float>(d) / 2.5f);
                canvas.add(cx + d, cy, tint * glint);
                canvas.add(cx - d, cy, tint * glint);
                canvas.add(cx, cy + d, tint * glint);
                canvas.add(cx, cy - d, tint * glint);
            }
        }
    }
}

struct Moon {
    float x;
    float y;
    float radius;
};

float wrappedDx(float dx, int width)
{
    const float w = static_cast<float>(width);
    // fmod leaves a value between -w and w, and one more shift brings it to the shorter way round:
    // 2000 of 2048 becomes -48.
    dx = std::fmod(dx, w);
    if (dx > w * 0.5f) {
        dx -= w;
    } else if (dx < -w * 0.5f) {
        dx += w;
    }
    return dx;
}

void paintMoon(Canvas& canvas, const Scene& scene, const Moon& moon)
{
    PeriodicNoise maria(31, 4);
    const int reach = 260;
    for (int y = 0; y < scene.height; ++y) {
        for (int xi = -reach; xi <= reach; ++xi) {
            const int x = static_cast<int>(moon.x) + xi;
            const float dx = wrappedDx(static_cast<float>(x) + 0.5f - moon.x, scene.width);
            const float dy = static_cast<float>(y) + 0.5f - moon.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Two glows: one that starts at 0.10 on the rim and fades outwards, switched off on
            // the disc where its exponent would turn positive, and a wide faint one over both.
            const float halo = 0.10f * std::exp(-(d - moon.radius) / 28.0f) * (d > moon.radius ? 1.0f : 0.0f) +
                               0.045f * std::exp(-(d * d) / (2.0f * 120.0f * 120.0f));
            canvas.add(x, y, Colour{0.55f, 0.65f, 0.95f} * halo);
            // One pixel of soft edge: exactly on the radius the disc covers half.
            const float disc = clamp01(moon.radius - d + 0.5f);
            if (disc > 0.0f) {
                // Maps the disc to the middle of the noise, u from about 0.25 to 0.75 and y from 1
                // to 3, with one cell per moon radius both ways. The disc thus stays clear of the
                // repeat.
                const float m = maria.fractal((dx / moon.radius + 2.0f) / 4.0f, dy / moon.radius + 2.0f, 4);
                const float limb = 1.0f - 0.18f * std::pow(d / moon.radius, 4.0f);
                const float shade = limb * (1.0f - 0.22f * smoothStep(0.45f, 0.7f, m));
                canvas.blend(x, y, Colour{0.93f, 0.93f, 0.86f} * shade, disc);
            }
        }
    }
}

// One layer of land: everything below `line` is replaced by `shade(x, y, depth)`, where depth
// is the distance below the skyline, with an antialiased edge.
template <typename Shade>
void paintLand(Canvas& canvas, const Scene& scene, const std::vector<float>& line, Shade shade)
{
    for (int x = 0; x < scene.width; ++x) {
        const float top = line[static_cast<std::size_t>(x)];
        for (int y = std::max(0, static_cast<int>(std::floor(top))); y < scene.height; ++y) {
            const float depth = static_cast<float>(y) + 0.5f - top;
            // The share of the pixel under the skyline: with top at 100.3, row 100 has depth 0.2
            // and coverage 0.7. In that row depth can be as low as about -0.5, so shade must cope
            // with slightly negative values.
            const float coverage = clamp01(depth + 0.5f);
            canvas.blend(x, y, shade(x, y, depth), coverage);
        }
    }
}

// Slope of the skyline at x: positive where the ground rises to the right. The light comes from
// the upper left, so those slopes face it.
float slopeAt(const std::vector<float>& line, int x, int reach)
{
    // y grows downwards, so left minus right is positive on a rise: 300 and 290 with a reach of 5
    // give 1. A wider reach smooths small bumps away; it must not be 0.
    return (wrappedAt(line, x - reach) - wrappedAt(line, x + reach)) / static_cast<float>(2 * reach);
}

struct PineStyle {
    Colour needles;
    Colour snow;
    float snowDepth;
};

// A fir of height h standing with its foot at (x, y), drawn with 4 x 4 samples per pixel.
void paintPine(Canvas& canvas, float x, float y, float h, const PineStyle& style, Random& random)
{
    // The shape's four draws come from the caller's generator, so adding or moving one changes the
    // trees planted after it.
    const float halfWidth = h * random.between(0.20f, 0.27f);
    const int tiers = 4 + static_cast<int>(random.uniform() * 3.0f);
    const float foliage = h * 0.90f;
    const float lean = random.between(-0.03f, 0.03f);
    const float jag = random.between(0.0f, 10.0f);

    const auto inside = [&](float px, float py) {
        // py: distance down from the tip; px: sideways from the axis.
        if (py < 0.0f || py > h) {
            return false;
        }
        // The lean is full at the tip and 0 where the foliage ends, so the foot hardly moves from
        // x.
        const float axis = lean * (foliage - py);
        const float side = std::fabs(px - axis);
        if (py > foliage) {
            return side < std::max(1.0f, h * 0.035f);
        }
        // py lies between 0 and foliage by now, so s runs from 0 at the tip to 1 and pow never
        // sees a negative base.
        const float s = py / foliage;
        const float tierPos = s * static_cast<float>(tiers);
        // Position within the tier, 0 at its top: s = 0.55 with 5 tiers gives 2.75, so f = 0.75
        // and tooth = 0.875.
        const float f = tierPos - std::floor(tierPos);
        const float envelope = halfWidth * (0.08f + 0.92f * std::pow(s, 0.9f));
        const float tooth = 0.50f + 0.50f * f;
        const float ragged = 1.0f + 0.08f * std::sin(py * 1.7f + jag) * std::sin(px * 0.9f + jag);
        // Each tier widens from a narrow top, which gives the saw-toothed outline.
        return side < envelope * tooth * ragged;
    };

    const int left = static_cast<int>(std::floor(x - halfWidth - 2.0f));
    const int right = static_cast<int>(std::ceil(x + halfWidth + 2.0f));
    const int top = static_cast<int>(std::floor(y - h - 1.0f));
    const int bottom = static_cast<int>(std::ceil(y + 1.0f));
    for (int py = top; py <= bottom; ++py) {
        for (int px = left; px <= right; ++px) {
            int needles = 0;
            int snow = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float ox = static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 4.0f - x;
                    const float oy = static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 4.0f - (y - h);
                    if (!inside(ox, oy)) {
                        continue;
                    }
                    // Snow lies on the upper surfaces: inside here, but open sky just above.
                    // It gathers in clumps rather than as an even rim.
                    const bool clump = std::sin(ox * 0.9f + jag) + std::sin(ox * 0.37f - jag) > -0.6f;
                    // The same outline tested a little higher up decides: a sample whose point
                    // snowDepth above lies outside becomes snow. The height limit keeps the trunk
                    // bare.
                    if (oy < h * 0.9f && clump && !inside(ox, oy - style.snowDepth)) {
                        ++snow;
                    } else {
                        ++needles;
                    }
                }
            }
            if (needles + snow == 0) {
                continue;
            }
            // Coverage and snow share are kept apart: 8 needle and 4 snow samples cover 0.75 of
            // the pixel, with a third of the colour from snow.
            const float coverage = static_cast<float>(needles + snow) / 16.0f;
            const float snowShare = static_cast<float>(snow) / static_cast<float>(needles + snow);
            const float sideLight = static_cast<float>(px) < x ? 1.0f : 0.6f;
            const Colour colour = mix(style.needles, style.snow * sideLight, snowShare);
            canvas.blend(px, py, colour, coverage);
        }
    }
}

// A soft shadow on the snow around a tree's foot.
void paintFootShadow(Canvas& canvas, float x, float y, float radius, float strength)
{
    const Colour shadow{0.02f, 0.03f, 0.07f};
    // The shadow is an ellipse 0.35 times as high as wide; d is 0 at the centre and 1 on its rim,
    // where the strength reaches 0.
    for (int py = static_cast<int>(y - radius * 0.35f); py <= static_cast<int>(y + radius * 0.35f); ++py) {
        for (int px = static_cast<int>(x - radius); px <= static_cast<int>(x + radius); ++px) {
            const float dx = (static_cast<float>(px) + 0.5f - x) / radius;
            const float dy = (static_cast<float>(py) + 0.5f - y) / (radius * 0.35f);
            const float d = dx * dx + dy * dy;
            if (d < 1.0f) {
                canvas.blend(px, py, shadow, strength * (1.0f - d));
            }
        }
    }
}

// Flakes are added light at 262 random places, so they brighten what is behind them and do not
// hide it. Sigma stays at or below 1.3, so four pixels each way hold almost the whole flake.
void paintFallingSnow(Canvas& canvas, const Scene& scene)
{
    Random random(71);
    const int count = scene.width * scene.height / 4000;
    for (int i = 0; i < count; ++i) {
        const float x = random.between(0.0f, static_cast<float>(scene.width));
        const float y = random.between(0.0f, static_cast<float>(scene.height));
        const float sigma = random.between(0.5f, 1.3f);
        const float brightness = random.between(0.10f, 0.28f);
        const int cx = static_cast<int>(x);
        const int cy = static_cast<int>(y);
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const float px = static_cast<float>(cx + dx) + 0.5f - x;
                const float py = static_cast<float>(cy + dy) + 0.5f - y;
                const float g = std::exp(-(px * px + py * py) / (2.0f * sigma * sigma));
                canvas.add(cx + dx, cy + dy, Colour{0.75f, 0.82f, 1.0f} * (brightness * g));
            }
        }
    }
}

}  // namespace

Canvas makeBackdrop()
{
    // Every length in here, from tree heights to noise scales, is in pixels of this size.
    constexpr int width = 2048;
    constexpr int height = 512;
    const Scene scene{width, height, static_cast<float>(height) * 0.66f};
    const float H = static_cast<float>(height);
    Canvas canvas(width, height);
    paintSky(canvas, scene);
    paintStars(canvas, scene);
    paintMoon(canvas, scene, Moon{static_cast<float>(width) * 0.70f, H * 0.085f, H * 0.042f});

    const Colour haze{0.055f, 0.080f, 0.160f};

    // Far range: sharp snowy peaks, half lost in the haze.
    const Profile farProfile(41, {2, 3, 5, 7, 11, 17, 26, 41, 64}, 0.55f, true);
    const std::vector<float> farLine = skyline(scene, farProfile, H * 0.36f, H * 0.62f);
    PeriodicNoise rock(42, 96);
    paintLand(canvas, scene, farLine, [&](int x, int y, float depth) {
        const float u = static_cast<float>(x) / static_cast<float>(width);
        // Deeper down the slope follows the larger shape of the range, not the nearest peak.
        const int reach = 2 + static_cast<int>(std::min(depth * 0.6f, 40.0f));
        // Depth shifts the noise sideways, 41 pixels at a depth of 100, so the gullies slant. u
        // may pass 1 here because the noise wraps.
        const float gully = rock.fractal(u + depth * 0.0002f, static_cast<float>(y) / H * 14.0f, 3);
        const float lit = clamp01(0.5f + 2.5f * slopeAt(farLine, x, reach) + 0.6f * (gully - 0.5f));
        const float snowLine = 30.0f + 60.0f * gully;
        // Snow is full down to half of snowLine and gone at snowLine, which varies with the gully
        // from 30 to 90 pixels below the skyline.
        const float snow = 1.0f - smoothStep(snowLine * 0.5f, snowLine, depth);
        const Colour rockColour{0.030f, 0.042f, 0.085f};
        const Colour snowColour = mix(Colour{0.075f, 0.095f, 0.17f}, Colour{0.22f, 0.26f, 0.39f}, lit);
        const Colour ground = mix(rockColour, snowColour, snow);
        return mix(ground, haze, 0.35f + 0.30f * clamp01(depth / 100.0f));
    });

    // Middle hills: rounded and snow-covered, with a dark forest along their tops.
    const Profile midProfile(51, {1, 2, 3, 5, 8, 13}, 1.0f, false);
    const std::vector<float> midLine = skyline(scene, midProfile, H * 0.58f, H * 0.74f);
    PeriodicNoise drifts(52, 32);
    paintLand(canvas, scene, midLine, [&](int x, int y, float depth) {
        const float u = static_cast<float>(x) / static_cast<float>(width);
        const float slope = slopeAt(midLine, x, 6 + static_cast<int>(std::min(depth, 30.0f)));
        const float drift = drifts.fractal(u, static_cast<float>(y) / H * 16.0f, 3);
        // The slope counts less with depth, by a factor e every 40 pixels, because the skyline
        // says little about ground far below it; the drifts then shape the light.
        const float lit = clamp01(0.5f + 6.0f * slope * std::exp(-depth / 40.0f) + 0.5f * (drift - 0.5f));
        const Colour snow = mix(Colour{0.07f, 0.09f, 0.17f}, Colour{0.18f, 0.22f, 0.34f}, lit);
        const float crest = std::exp(-depth / 6.0f) * 0.35f;
        return mix(snow * (1.0f - 0.35f * clamp01(depth / 80.0f)), haze, 0.15f) + Colour{0.05f, 0.06f, 0.08f} * crest;
    });
    {
        Random random(53);
        PeriodicNoise woods(54, 12);
        const PineStyle farPines{{0.022f, 0.034f, 0.068f}, {0.12f, 0.14f, 0.22f}, 1.5f};
        // Steps of 3 to 9 pixels. A skipped place draws only its step, so a change to the
        // threshold below moves the later trees too.
        for (float x = 0.0f; x < static_cast<float>(width); x += random.between(3.0f, 9.0f)) {
            const float u = x / static_cast<float>(width);
            if (woods.fractal(u, 0.3f, 2) < 0.45f) {
                continue;
            }
            const float foot = wrappedAt(midLine, static_cast<int>(x)) + random.between(2.0f, 26.0f);
            // Only one argument draws from random; two would make the picture depend on the
            // compiler's order of evaluating them.
            paintPine(canvas, x, foot, random.between(10.0f, 26.0f), farPines, random);
        }
    }

    // Near slope: bright moonlit snow with big firs.
    const Profile nearProfile(61, {1, 2, 3, 4, 7, 11}, 1.1f, false);
    const std::vector<float> nearLine = skyline(scene, nearProfile, H * 0.74f, H * 0.86f);
    PeriodicNoise crust(62, 48);
    // Painted after the middle forest, so it hides trunks that reach below its skyline.
    paintLand(canvas, scene, nearLine, [&](int x, int y, float depth) {
        const float u = static_cast<float>(x) / static_cast<float>(width);
        const float slope = slopeAt(nearLine, x, 8 + static_cast<int>(std::min(depth, 30.0f)));
        // Wind-blown ripples run along the slope, so they are long sideways and short downwards.
        const float ripple = crust.fractal(u, static_cast<float>(y) / H * 40.0f, 3);
        const float lit = clamp01(0.55f + 7.0f * slope * std::exp(-depth / 35.0f) + 0.45f * (ripple - 0.5f));
        const Colour snow = mix(Colour{0.08f, 0.10f, 0.19f}, Colour{0.22f, 0.26f, 0.38f}, lit);
        const float crest = std::exp(-depth / 5.0f) * 0.5f;
        return snow * (1.0f - 0.25f * clamp01(depth / 60.0f)) + Colour{0.06f, 0.07f, 0.09f} * crest;
    });
    {
        Random random(63);
        PeriodicNoise groves(64, 6);
        const PineStyle nearPines{{0.008f, 0.014f, 0.030f}, {0.26f, 0.30f, 0.43f}, 3.2f};
        // Trees are painted from left to right and not by depth, so where two overlap the right
        // one is in front.
        for (float x = 0.0f; x < static_cast<float>(width); x += random.between(14.0f, 40.0f)) {
            const float u = x / static_cast<float>(width);
            const float grove = groves.fractal(u, 0.7f, 2);
            if (grove < 0.42f) {
                continue;
            }
            const float foot = wrappedAt(nearLine, static_cast<int>(x)) + random.between(6.0f, 40.0f);
            // Trees grow taller in the heart of a grove: the factor runs from about 0.95 at the
            // threshold to at most 1.3.
            const float h = random.between(50.0f, 95.0f) * (0.7f + 0.6f * grove);
            // Before the tree, which would otherwise be darkened; moved to the right, away from
            // the light, by 8 pixels for a height of 80.
            paintFootShadow(canvas, x + h * 0.1f, foot, h * 0.35f, 0.5f);
            paintPine(canvas, x, foot, h, nearPines, random);
        }
    }

    // Glints in the snow and a few falling flakes.
    {
        Random random(81);
        for (int i = 0; i < width / 3; ++i) {
            const int x = static_cast<int>(random.between(0.0f, static_cast<float>(width)));
            const float ground = wrappedAt(nearLine, x);
            const int y = static_cast<int>(random.between(ground + 4.0f, H));
            canvas.add(x, y, Colour{0.25f, 0.28f, 0.35f} * random.between(0.3f, 1.0f));
        }
    }
    // Last, so the flakes drift in front of the trees as well.
    paintFallingSnow(canvas, scene);
    return canvas;
}
