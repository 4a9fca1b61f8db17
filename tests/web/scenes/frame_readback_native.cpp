/*
 * Reads the back buffer through OpenGL and copies it out in reverse row order, because
 * glReadPixels starts at the bottom.
 */
#include <cstddef>
#include <cstring>
#include <vector>

#include "frame_readback.h"
#include "resources/opengl.h"

void readFrame(std::uint8_t* rgba, int width, int height)
{
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    // A swap leaves the back buffer undefined, so the read must come before it.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgba + static_cast<std::size_t>(y) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes, rowBytes);
    }
}

void endFrames()
{
}
