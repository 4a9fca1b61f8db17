#include "support/game_session.h"

#include <cmath>
#include <filesystem>
#include <thread>

#include "support/wine.h"
#include "support/x_input.h"

using namespace std::chrono_literals;

namespace {

// How long a key or button is held: a press and release handled in one frame are lost, and
// frames are slow on a busy machine.
constexpr auto holdTime = 250ms;

}  // namespace

GameSession::GameSession(Build which) : build(which)
{
    work.addPictures();
    if (build == Build::wine) {
        if (!Wine::preparePrefix()) {
            return;
        }
        program = std::make_unique<ProgramProcess>(Wine::command(KRALLO_WINDOWS_EXE),
                                                   work.path().string(), Wine::environment());
    } else {
        program = std::make_unique<ProgramProcess>(std::vector<std::string>{KRALLO_PROGRAM},
                                                   work.path().string());
    }
    const auto found = display.findWindow("Krallo", build == Build::wine ? 60s : 15s);
    if (!found) {
        return;
    }
    window = *found;
    const auto [width, height] = display.size(window);
    clientWidth = width;
    clientHeight = height;
    XInput::focus(window);
    // Let the first frames run, so that the menu is up when the test looks.
    std::this_thread::sleep_for(300ms);
}

int GameSession::pixelX(float x) const
{
    return static_cast<int>(std::lround((x + 1.0f) / 2.0f * static_cast<float>(clientWidth)));
}

int GameSession::pixelY(float y) const
{
    return static_cast<int>(std::lround((1.0f - y) / 2.0f * static_cast<float>(clientHeight)));
}

bool GameSession::pointAt(float x, float y)
{
    const bool moved = XInput::moveTo(window, pixelX(x), pixelY(y));
    std::this_thread::sleep_for(150ms);  // a few frames
    return moved;
}

bool GameSession::clickAt(float x, float y)
{
    if (!pointAt(x, y)) {
        return false;
    }
    // Held as long as a person holds it: a press and release between two frames is no click.
    const bool pressed = XInput::buttonDown(1);
    std::this_thread::sleep_for(holdTime);
    const bool released = XInput::buttonUp(1);
    std::this_thread::sleep_for(150ms);
    return pressed && released;
}

bool GameSession::key(const std::string& names)
{
    // Each key held for a few frames, as a person's: the game sees a key go down in one frame
    // and up in a later one.
    bool typed = XInput::focus(window);
    std::size_t start = 0;
    while (start < names.size()) {
        const std::size_t end = std::min(names.find(' ', start), names.size());
        const std::string name = names.substr(start, end - start);
        start = end + 1;
        if (name.empty()) {
            continue;
        }
        typed = XInput::keyDown(name) && typed;
        std::this_thread::sleep_for(holdTime);
        typed = XInput::keyUp(name) && typed;
        std::this_thread::sleep_for(80ms);
    }
    std::this_thread::sleep_for(150ms);
    return typed;
}

XDisplay::Picture GameSession::capture()
{
    return display.capture(window);
}

bool GameSession::waitForPicture(const std::function<bool(const XDisplay::Picture&)>& holds,
                                 std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (holds(capture())) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(100ms);
    }
}

double GameSession::brightIn(const XDisplay::Picture& picture, float left, float bottom,
                             float right, float top, int floor) const
{
    return brightShare(picture, pixelX(left), pixelY(top), pixelX(right), pixelY(bottom), floor);
}

void GameSession::saveScreenshot(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(KRALLO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string suffix = build == Build::wine ? "-windows" : "";
    writePng((folder / (name + suffix + ".png")).string(), capture());
}

std::optional<int> GameSession::waitForExit(std::chrono::milliseconds timeout)
{
    return program ? program->waitForExit(timeout) : std::nullopt;
}

void GameSession::requestClose()
{
    if (window != 0) {
        display.requestClose(window);
    }
}

std::vector<GameSession::Build> gameBuilds()
{
#ifdef KRALLO_HAVE_WINDOWS_EXE
    return {GameSession::Build::native, GameSession::Build::wine};
#else
    return {GameSession::Build::native};
#endif
}

std::string gameBuildName(const ::testing::TestParamInfo<GameSession::Build>& info)
{
    return info.param == GameSession::Build::wine ? "Windows" : "Linux";
}
