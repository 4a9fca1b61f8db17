#include <emscripten.h>
#include <webgl/webgl1.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "frame_readback.h"
#include "platform/web/web_gl_state.h"

namespace {

EM_JS(void, reportFramesWritten, (), {
    if (Module['onGameEnded']) {
        Module['onGameEnded'](0);
    }
});

EM_JS(int, drawingBufferSide, (int which), {
    const canvas = Module['canvas'];
    return canvas ? [canvas.width, canvas.height][which] : 0;
});

// The bottom-up frame of `fromWidth` x `fromHeight` pixels scaled onto `width` x `height`, rows
// from the top: each pixel is the one drawn at its centre. Sampled so, an edge stays as sharp as
// the game's window draws it, and a texture gives the value it has at that point, where an
// average would blur both.
void sampleDown(const std::vector<std::uint8_t>& bottomUp, int fromWidth, int fromHeight, std::uint8_t* rgba,
                int width, int height)
{
    const auto at = [](int target, int from, int to) {
        return std::min(to - 1, static_cast<int>((target + 0.5) * to / from));
    };
    for (int y = 0; y < height; ++y) {
        const int row = fromHeight - 1 - at(y, height, fromHeight);
        const std::uint8_t* line =
            bottomUp.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(fromWidth) * 4;
        for (int x = 0; x < width; ++x) {
            std::memcpy(rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4,
                        line + static_cast<std::size_t>(at(x, width, fromWidth)) * 4, 4);
        }
    }
}

}  // namespace

// What the layer still holds in its batch is drawn first; the drawing buffer is read before the
// swap hands it to the page. A drawing buffer larger than the frame (a dense or large screen) is
// scaled down onto it, as a screenshot of the page scaled to the game's window.
void readFrame(std::uint8_t* rgba, int width, int height)
{
    flushGlBatch();
    const int fromWidth = std::max(drawingBufferSide(0), 1);
    const int fromHeight = std::max(drawingBufferSide(1), 1);
    const auto rowBytes = static_cast<std::size_t>(fromWidth) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(fromHeight));
    emscripten_glReadPixels(0, 0, fromWidth, fromHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    sampleDown(bottomUp, fromWidth, fromHeight, rgba, width, height);
}

void endFrames()
{
    reportFramesWritten();
}
