#include "screens/backdrop.h"

#include "resources/opengl.h"
#include "screens/director.h"
#include "shell/tick_count.h"

namespace {

constexpr std::uint32_t stepPeriod = 20;  // milliseconds per texel
// The share of the picture's width shown per unit of the window's aspect ratio: a picture four
// times as wide as it is high keeps its proportions.
constexpr float spanFactor = 0.25f;

void texturedVertex(float s, float t, float x, float y)
{
    glTexCoord2f(s, t);
    glVertex2f(x, y);
}

}  // namespace

std::int32_t Backdrop::backdropScroll = 0;
std::uint32_t Backdrop::backdropLastTick = 0;

void Backdrop::advance(std::int32_t textureWidth)
{
    if (backdropLastTick == 0) {
        backdropLastTick = tickCount();
    }
    const std::uint32_t elapsed = tickCount() - backdropLastTick;
    const std::uint32_t steps = elapsed / stepPeriod;
    // Wide enough for any stall: the scroll stays below the width, the steps below 2^32 / 20.
    const std::int64_t moved = std::int64_t{backdropScroll} + steps;
    // What passes the width is dropped: the picture restarts at its left edge.
    backdropScroll = moved >= textureWidth ? 0 : static_cast<std::int32_t>(moved);
    // Only whole steps are taken off: the rest below 20 ms counts towards the next step, so
    // the picture moves 50 texels a second whatever the frame period.
    backdropLastTick += steps * stepPeriod;
}

void Backdrop::draw(Director& director, std::string_view texture, std::int32_t viewportWidth,
                    std::int32_t viewportHeight)
{
    const std::int32_t textureWidth = director.textureSize(texture).width;
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    if (textureWidth <= 0 || viewportHeight <= 0) {
        return;  // no picture to place: the clear colour stands
    }
    const float span =
        static_cast<float>(viewportWidth) * spanFactor / static_cast<float>(viewportHeight);
    const float offset = static_cast<float>(backdropScroll) / static_cast<float>(textureWidth);
    director.bindTexture(texture);
    // No colour of its own: the pointer of the previous frame left white, so the picture shows
    // as it is. Blending is off between drawing steps.
    glBegin(GL_QUADS);
    if (offset + span < 1.0f) {
        texturedVertex(offset, 0.0f, -1.0f, -1.0f);
        texturedVertex(offset + span, 0.0f, 1.0f, -1.0f);
        texturedVertex(offset + span, 1.0f, 1.0f, 1.0f);
        texturedVertex(offset, 1.0f, -1.0f, 1.0f);
    } else {
        // The strip runs past the picture's right edge, reached at x = split; the rest of the
        // window continues from the picture's left edge. Both quads share the edge at split.
        const float split = (1.0f - offset) * 2.0f / span - 1.0f;
        const float rest = offset + span - 1.0f;
        texturedVertex(offset, 0.0f, -1.0f, -1.0f);
        texturedVertex(1.0f, 0.0f, split, -1.0f);
        texturedVertex(1.0f, 1.0f, split, 1.0f);
        texturedVertex(offset, 1.0f, -1.0f, 1.0f);
        texturedVertex(0.0f, 0.0f, split, -1.0f);
        texturedVertex(rest, 0.0f, 1.0f, -1.0f);
        texturedVertex(rest, 1.0f, 1.0f, 1.0f);
        texturedVertex(0.0f, 1.0f, split, 1.0f);
    }
    glEnd();
}

void Backdrop::reset()
{
    backdropScroll = 0;
    backdropLastTick = 0;
}
