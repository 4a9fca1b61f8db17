#include <emscripten.h>
#include <webgl/webgl1.h>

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

}  // namespace

// What the layer still holds in its batch is drawn first; the drawing buffer is read before the
// swap hands it to the page.
void readFrame(std::uint8_t* rgba, int width, int height)
{
    flushGlBatch();
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    emscripten_glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgba + static_cast<std::size_t>(y) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes, rowBytes);
    }
}

void endFrames()
{
    reportFramesWritten();
}
