// Draws the game's screens in fixed states and keeps each frame: the benchmark's scenes, reached
// with the game's time moving only as the scenes move it and the computer's tries from a fixed
// sequence, so that a run draws the same frames on the desktop (Mesa) and in the page (the web
// layer) for the browser tests to compare. Run in a folder with the game's pictures; writes
// frames/NAME.rgba there: 800 x 600 pixels of 8-bit RGBA, rows from the top.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "frame_readback.h"
#include "match/random_draw.h"
#include "scenes.h"
#include "screens/director.h"
#include "shell/gl_window.h"

namespace {

constexpr int width = 800;
constexpr int height = 600;

// The scenes to keep, by the benchmark's name, and the file name of each frame.
struct Kept {
    const char* scene;
    const char* file;
};
constexpr Kept kept[] = {
    {"title, pointer still", "title"},
    {"credits", "credits"},
    {"high scores, 10 entries", "list"},
    {"match, Ready", "match-ready"},
    {"match, Playing", "match-playing"},
    {"match, Playing at game 10", "match-turned"},
    {"match, quit question", "quit-question"},
    {"match, lost overlay", "lost"},
    {"name entry", "name-entry"},
};

// A fixed sequence for the computer's tries in place of the board's time-seeded generator.
std::uint32_t drawState = 12345;
std::uint32_t fixedDraw()
{
    drawState = drawState * 1103515245u + 12345u;
    return (drawState >> 8) & 0x7FFFFF;
}

const char* fileFor(const std::string& scene)
{
    for (const Kept& entry : kept) {
        if (scene == entry.scene) {
            return entry.file;
        }
    }
    return nullptr;
}

}  // namespace

int main()
{
    BenchClock::install(1000);
    GlWindow window;
    if (!window.create("Krallo frames", WS_CAPTION | WS_SYSMENU, Size{width, height}, nullptr,
                       nullptr) ||
        !window.initGl() || !window.setupViewport() || !window.setupGl()) {
        std::fprintf(stderr, "no window with an OpenGL context\n");
        return 2;
    }
    window.show(SW_SHOW);
    std::filesystem::create_directories("frames");
    setDrawSource(fixedDraw);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (const auto& scene : benchScenes()) {
        const char* file = fileFor(scene->name());
        if (file == nullptr) {
            continue;
        }
        drawState = 12345;
        std::unique_ptr<Director> director = scene->enter(window);
        director->frame();
        readFrame(pixels.data(), width, height);
        window.endFrame();
        std::ofstream out(std::string("frames/") + file + ".rgba", std::ios::binary);
        out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
        if (!out) {
            std::fprintf(stderr, "could not write the frame of %s\n", file);
            return 1;
        }
        std::printf("%s\n", file);
    }
    endFrames();
    return 0;
}
