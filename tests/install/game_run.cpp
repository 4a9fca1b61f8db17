#include "install/game_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/game_session.h"
#include "support/x_input.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// How long a button or key is held, as a person holds it: a press and a release between two
// frames would be lost.
constexpr auto holdTime = 250ms;

std::string contentsOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

GameRun::GameRun(const std::vector<std::string>& command, const std::string& folder,
                 const std::vector<std::string>& environment, std::chrono::milliseconds windowTimeout)
    : process(command, folder, environment)
{
    if (const auto found = display.findWindow("Krallo", windowTimeout)) {
        window = *found;
        const auto [w, h] = display.size(window);
        width = w;
        height = h;
        XInput::focus(window);
    }
}

double GameRun::brightIn(const XDisplay::Picture& picture, float left, float bottom, float right, float top,
                         int floor) const
{
    return brightShare(picture, pixelX(left), pixelY(top), pixelX(right), pixelY(bottom), floor);
}

double GameRun::litIn(const XDisplay::Picture& picture, float left, float bottom, float right, float top) const
{
    int lit = 0;
    int all = 0;
    for (int y = std::max(pixelY(top), 0); y < std::min(pixelY(bottom), picture.height); ++y) {
        for (int x = std::max(pixelX(left), 0); x < std::min(pixelX(right), picture.width); ++x) {
            ++all;
            lit += std::max({picture.channel(x, y, 0), picture.channel(x, y, 1), picture.channel(x, y, 2)}) > 200;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(lit) / all;
}

bool GameRun::waitFor(const std::function<bool(const XDisplay::Picture&)>& holds,
                      std::chrono::milliseconds timeout, bool quiet)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const XDisplay::Picture picture = display.capture(window);
        if (holds(picture)) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (quiet) {
                return false;
            }
            // What it last saw, for the failure's report.
            const fs::path folder = fs::path(KRALLO_BINARY_DIR) / "screenshots";
            fs::create_directories(folder);
            const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            writePng((folder / ("install-" + name + "-failed.png")).string(), picture);
            ADD_FAILURE() << "last seen in screenshots/install-" << name << "-failed.png";
            return false;
        }
        std::this_thread::sleep_for(100ms);
    }
}

bool GameRun::clickAt(float x, float y)
{
    const bool moved = XInput::moveTo(window, pixelX(x), pixelY(y));
    std::this_thread::sleep_for(holdTime);
    const bool pressed = XInput::buttonDown(1);
    std::this_thread::sleep_for(holdTime);
    const bool released = XInput::buttonUp(1);
    return moved && pressed && released;
}

bool GameRun::pointAt(float x, float y)
{
    return XInput::moveTo(window, pixelX(x), pixelY(y));
}

bool GameRun::clickUntil(float x, float y, float awayX, float awayY,
                         const std::function<bool(const XDisplay::Picture&)>& shows)
{
    constexpr int attempts = 3;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (!clickAt(x, y) || !pointAt(awayX, awayY)) {
            return false;
        }
        if (waitFor(shows, 10s, attempt < attempts)) {
            return true;
        }
    }
    return false;
}

bool GameRun::type(const std::vector<std::string>& keys)
{
    bool typed = XInput::focus(window);
    for (const std::string& key : keys) {
        typed = XInput::keyDown(key) && typed;
        std::this_thread::sleep_for(holdTime);
        typed = XInput::keyUp(key) && typed;
    }
    return typed;
}

bool GameRun::typeName(const std::string& letters)
{
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // The twelve cells share the box from -0.5 to 0.5 across, 0 to 0.3 up.
        const float left = -0.5f + static_cast<float>(i) / 12.0f;
        const auto cellFilled = [&](const XDisplay::Picture& picture) {
            return brightIn(picture, left, 0.0f, left + 1.0f / 12.0f, 0.3f, 240) > 0.05;
        };
        bool shown = false;
        for (int attempt = 1; attempt <= 3 && !shown; ++attempt) {
            shown = type({std::string(1, letters[i])}) && waitFor(cellFilled, 5s, attempt < 3);
        }
        if (!shown) {
            return false;
        }
    }
    return true;
}

bool GameRun::showsTheMenu(std::chrono::milliseconds timeout)
{
    return waitFor(
        [&](const XDisplay::Picture& picture) { return brightIn(picture, -0.6f, 0.55f, 0.6f, 0.68f, 230) > 0.1; },
        timeout);
}

bool GameRun::playAScore(const std::string& name, const fs::path& scoreFile)
{
    const auto playButtonLit = [&](const XDisplay::Picture& picture) {
        return litIn(picture, 0.4f, -0.66f, 0.9f, -0.46f) > 0.02;
    };
    // "play" in the menu, then "play" on the match screen: game 1, 13.5 s.
    if (!clickUntil(0.0f, 0.19f, 0.95f, 0.95f, playButtonLit)) {
        ADD_FAILURE() << "no match screen";
        return false;
    }
    if (!clickUntil(0.65f, -0.56f, 0.95f, 0.95f,
                    [&](const XDisplay::Picture& picture) { return !playButtonLit(picture); })) {
        ADD_FAILURE() << "the match does not start";
        return false;
    }
    // "You lost..." and "Click to continue" beside the board.
    if (!waitFor([&](const XDisplay::Picture& picture) { return brightIn(picture, 0.1f, -0.1f, 0.3f, 0.0f, 240) > 0.03; },
                 40s)) {
        ADD_FAILURE() << "the match does not end";
        return false;
    }
    if (!clickUntil(0.65f, 0.0f, 0.95f, 0.95f, [&](const XDisplay::Picture& picture) {
            return brightIn(picture, -0.5f, 0.5f, 0.5f, 0.8f, 100) > 0.05;
        })) {
        ADD_FAILURE() << "no name entry";
        return false;
    }
    if (!typeName(name)) {
        ADD_FAILURE() << "the name does not show";
        return false;
    }
    // Enter stores the entry; once stored, a second Enter does nothing.
    for (int attempt = 0; attempt < 3 && contentsOf(scoreFile).empty(); ++attempt) {
        if (!type({"Return"})) {
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (contentsOf(scoreFile).empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(100ms);
        }
    }
    return !contentsOf(scoreFile).empty();
}

bool GameRun::showsTheScoreList()
{
    return clickUntil(0.0f, 0.07f, 0.95f, -0.95f, [&](const XDisplay::Picture& picture) {
        // The first row's name starts left of where the title stands, and the menu is gone.
        return brightIn(picture, -0.86f, 0.6f, -0.7f, 0.72f, 200) > 0.008 &&
               brightIn(picture, -0.4f, 0.1f, 0.4f, 0.25f, 90) < 0.005;
    });
}

std::optional<int> GameRun::close(std::chrono::milliseconds timeout)
{
    if (window != 0) {
        display.requestClose(window);
    }
    return process.waitForExit(timeout);
}
