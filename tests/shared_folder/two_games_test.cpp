// Two real games started in one folder, each finishing a match that earns a place and both
// confirming their names at the same moment, round after round: every name stays in the file.
// Each game has an X server of its own, so that its keyboard is its own and both Enter keys can
// come up at once. Under Wine both games share one Wine server (file locks are the server's, so
// games under two servers would not see each other's), and that server gives the keys of every
// X server to its one foreground window: there the second Enter comes up as soon as the
// foreground has passed to the other game.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/game_session.h"
#include "support/private_display.h"
#include "support/program_process.h"
#include "support/wine.h"
#include "support/work_folder.h"
#include "support/x_display.h"

using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

// Where things are, in the game's coordinates.
constexpr float menuPlayY = 0.19f;
constexpr float playButtonX = 0.65f;
constexpr float playButtonY = -0.56f;
// How long a button or key is held, as a person holds it.
constexpr auto holdTime = 200ms;

std::string fileContents(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

double shareOf(const XDisplay::Picture& picture, int left, int top, int right, int bottom,
               const std::function<bool(int, int, int)>& counts)
{
    int hit = 0;
    int all = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, picture.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, picture.width); ++x) {
            ++all;
            hit += counts(picture.channel(x, y, 0), picture.channel(x, y, 1), picture.channel(x, y, 2)) ? 1 : 0;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(hit) / all;
}

// One game on an X server of its own, started in a given folder.
class FolderGame {
public:
    FolderGame(GameSession::Build build, const fs::path& folder) : underWine(build == GameSession::Build::wine)
    {
        const char* previous = std::getenv("DISPLAY");
        previousDisplay = previous != nullptr ? previous : "";
        screen = std::make_unique<PrivateDisplay>();  // DISPLAY names it from here on
        if (!screen->started()) {
            return;
        }
        display = std::make_unique<XDisplay>();
        std::vector<std::string> environment = {"DISPLAY=" + screen->displayName()};
        if (build == GameSession::Build::wine) {
            if (!Wine::preparePrefix()) {
                return;
            }
            const std::vector<std::string> wine = Wine::environment();
            environment.insert(environment.end(), wine.begin(), wine.end());
            // Through start /wait, whose exit status is the game's exit code (see wine.h).
            program = std::make_unique<ProgramProcess>(Wine::command(KRALLO_WINDOWS_EXE, folder.string()),
                                                       folder.string(), environment);
        } else {
            program = std::make_unique<ProgramProcess>(std::vector<std::string>{KRALLO_PROGRAM},
                                                       folder.string(), environment);
        }
        const auto found = display->findWindow("Krallo", build == GameSession::Build::wine ? 60s : 15s);
        if (!found) {
            return;
        }
        window = *found;
        std::tie(width, height) = display->size(window);
        xdotool("windowfocus --sync " + std::to_string(window));
    }

    ~FolderGame()
    {
        program.reset();
        display.reset();
        screen.reset();
        setenv("DISPLAY", previousDisplay.c_str(), 1);
    }

    bool ready() const { return window != 0; }

    int pixelX(float x) const { return static_cast<int>((x + 1.0f) / 2.0f * static_cast<float>(width)); }
    int pixelY(float y) const { return static_cast<int>((1.0f - y) / 2.0f * static_cast<float>(height)); }

    // xdotool on this game's X server.
    bool xdotool(const std::string& arguments) const
    {
        return runCommand(command(arguments) + " >/dev/null 2>&1") == 0;
    }
    std::string command(const std::string& arguments) const
    {
        return "DISPLAY=" + screen->displayName() + " xdotool " + arguments;
    }

    // Gives this game the keyboard. NOTE: Wine's server gives keys to its one foreground window
    // whatever X window has the focus, and a window comes to the foreground when it is clicked;
    // on the name entry screen a click before Enter does nothing.
    bool focus() const
    {
        // The click may be quick: the window comes forward as its message arrives, not in a frame.
        return xdotool("windowfocus --sync " + std::to_string(window)) &&
               (!underWine || (pointAt(0.95f, -0.95f) && xdotool("click 1")));
    }

    bool pointAt(float x, float y) const
    {
        return xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(pixelX(x)) + " " +
                       std::to_string(pixelY(y)));
    }

    // Points at (x, y) and waits until a frame draws the cross-hair there, so that the game has the
    // pointer where the press comes, then holds the button down for `hold`. The match screen takes
    // a click where the pointer is in the frame that sees the release: a step aside, still on what
    // was clicked, and a frame that draws it prove that frame before the pointer goes elsewhere.
    bool clickAt(float x, float y, std::chrono::milliseconds hold = holdTime)
    {
        const int atX = pixelX(x);
        const int atY = pixelY(y);
        if (!pointAt(x, y) || !drawsPointerAt(atX, atY) || !xdotool("mousedown 1")) {
            return false;
        }
        std::this_thread::sleep_for(hold);
        const int asideX = atX < width / 2 ? atX + 8 : atX - 8;
        return xdotool("mouseup 1 mousemove --window " + std::to_string(window) + " " + std::to_string(asideX) +
                       " " + std::to_string(atY)) &&
               drawsPointerAt(asideX, atY);
    }

    bool drawsPointerAt(int atX, int atY)
    {
        return waitFor([&](const XDisplay::Picture& picture) { return crosshairAt(picture, atX, atY); });
    }

    // Clicks at (x, y) until the window shows what the click leads to, three times at most, held
    // longer each time: on a loaded machine a frame can take longer than a person's click, and
    // the click is lost.
    bool clickUntil(float x, float y, const std::function<bool(const XDisplay::Picture&)>& shows)
    {
        for (int attempt = 1; attempt <= 3; ++attempt) {
            if (!clickAt(x, y, attempt * holdTime) || !pointAt(0.95f, 0.95f)) {
                return false;
            }
            if (waitFor(shows, 5s)) {
                return true;
            }
            screenshot("shared-folder-missed-" + std::to_string(attempt) + (underWine ? "-windows" : ""));
        }
        return false;
    }

    bool type(const std::string& keys) const
    {
        bool typed = true;
        for (std::size_t start = 0; start < keys.size(); start += 2) {
            const std::string key(1, keys[start]);
            typed = xdotool("keydown " + key) && typed;
            std::this_thread::sleep_for(holdTime);
            typed = xdotool("keyup " + key) && typed;
        }
        return typed;
    }

    // Looks at the window again and again until `holds` is true of what it shows.
    bool waitFor(const std::function<bool(const XDisplay::Picture&)>& holds,
                 std::chrono::milliseconds timeout = 20s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (holds(display->capture(window))) {
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(100ms);
        }
    }

    // The blinking red or blue "play" button of the ready match screen.
    bool playButtonShown(const XDisplay::Picture& picture) const
    {
        return shareOf(picture, pixelX(0.4f), pixelY(-0.46f), pixelX(0.9f), pixelY(-0.66f),
                       [](int r, int g, int b) { return std::max({r, g, b}) > 200; }) > 0.02;
    }
    // "You lost..." in red beside the board.
    bool lostShown(const XDisplay::Picture& picture) const
    {
        return shareOf(picture, pixelX(0.1f), pixelY(0.2f), pixelX(0.3f), pixelY(0.0f),
                       [](int r, int g, int b) { return r > 170 && g < 110 && b < 110; }) > 0.01;
    }
    // White characters in the first `cells` of the name's twelve cells.
    bool nameShown(const XDisplay::Picture& picture, int cells) const
    {
        return shareOf(picture, pixelX(-0.5f), pixelY(0.3f), pixelX(-0.5f + static_cast<float>(cells) / 12.0f),
                       pixelY(0.0f), [](int r, int g, int b) { return r >= 240 && g >= 240 && b >= 240; }) > 0.01;
    }

    void screenshot(const std::string& name)
    {
        const fs::path folder = fs::path(KRALLO_BINARY_DIR) / "screenshots";
        fs::create_directories(folder);
        writePng((folder / (name + ".png")).string(), display->capture(window));
    }

    std::optional<int> close()
    {
        display->requestClose(window);
        return program->waitForExit(30s);
    }

private:
    bool underWine;
    std::string previousDisplay;
    std::unique_ptr<PrivateDisplay> screen;
    std::unique_ptr<XDisplay> display;
    std::unique_ptr<ProgramProcess> program;
    unsigned long window = 0;
    int width = 0;
    int height = 0;
};

class SharedFolder : public ::testing::TestWithParam<GameSession::Build> {};

TEST_P(SharedFolder, TwoGamesConfirmingAtOnceBothKeepTheirNames)
{
    const bool wine = GetParam() == GameSession::Build::wine;
    const std::string suffix = wine ? "-windows" : "";
    WorkFolder folder;
    folder.addPictures();
    const fs::path scoreFile = folder.path() / "highscores.krl";
    // Three entries, all above what a match lost by the clock scores: with seven places free,
    // the matches' scores of 0 still earn a place.
    const std::string earlier = "TOP;900\r\nSECOND;800\r\nTHIRD;700\r\n";
    std::ofstream(scoreFile, std::ios::binary) << earlier;

    FolderGame first(GetParam(), folder.path());
    ASSERT_TRUE(first.ready()) << "the first game did not come up";
    FolderGame second(GetParam(), folder.path());
    ASSERT_TRUE(second.ready()) << "the second game did not come up";
    FolderGame* const games[] = {&first, &second};

    for (FolderGame* game : games) {
        ASSERT_TRUE(game->clickUntil(0.0f, menuPlayY, [&](const auto& picture) { return game->playButtonShown(picture); }))
            << "no match screen";
    }

    const std::string names[][2] = {{"a n n", "b o b"}, {"c a t", "d a n"}, {"e v e", "f a y"}};
    std::vector<std::string> stored;
    int round = 0;
    for (const auto& pair : names) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Both matches run side by side and end by the clock.
        for (FolderGame* game : games) {
            // The other game was clicked last: under Wine this one comes to the foreground first, by
            // a click where the ready match screen has nothing.
            ASSERT_TRUE(game->focus());
            ASSERT_TRUE(game->clickUntil(playButtonX, playButtonY,
                                         [&](const auto& picture) { return !game->playButtonShown(picture); }))
                << "the match does not start";
        }
        for (FolderGame* game : games) {
            const bool lost = game->waitFor([&](const auto& picture) { return game->lostShown(picture); }, 40s);
            if (!lost) {
                game->screenshot("shared-folder-not-lost" + suffix);
            }
            ASSERT_TRUE(lost) << "no \"You lost...\"";
        }
        for (FolderGame* game : games) {
            // Continue: to the name entry.
            ASSERT_TRUE(game->clickUntil(0.65f, 0.0f, [&](const auto& picture) { return !game->lostShown(picture); }))
                << "the lost match stays";
        }
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(games[i]->focus());
            ASSERT_TRUE(games[i]->type(pair[i]));
            ASSERT_TRUE(games[i]->waitFor([&](const auto& picture) { return games[i]->nameShown(picture, 3); }))
                << "the name typed does not show in game " << i;
        }
        if (round == 0) {
            first.screenshot("shared-folder-name-entry" + suffix);
        }
        // Enter goes down in both games, then up in both at once: each stores its name the moment
        // its Enter comes up.
        ASSERT_TRUE(first.focus());
        ASSERT_TRUE(first.xdotool("keydown Return"));
        ASSERT_TRUE(second.focus());
        ASSERT_TRUE(second.xdotool("keydown Return"));
        // Longer than the slowest frame of a loaded machine, so that each game sees Enter down.
        std::this_thread::sleep_for(4 * holdTime);
        const auto released = std::chrono::steady_clock::now();
        if (wine) {
            ASSERT_TRUE(second.xdotool("keyup Return"));
            ASSERT_TRUE(first.focus());
            ASSERT_TRUE(first.xdotool("keyup Return"));
        } else {
            ASSERT_EQ(runCommand("(" + first.command("keyup Return") + " & " + second.command("keyup Return") +
                                 " & wait) >/dev/null 2>&1"),
                      0);
        }
        const auto apart = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - released);

        for (int i = 0; i < 2; ++i) {
            std::string name = pair[i];
            std::erase(name, ' ');
            std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(c - 'a' + 'A'); });
            stored.push_back(name + ";0\r\n");
        }
        // Equal scores stand in the order in which they were stored, and which of the two games
        // stored first is chance: every name once, below the earlier entries.
        const auto holdsAll = [&](const std::string& contents) {
            if (contents.rfind(earlier, 0) != 0 ||
                std::count(contents.begin(), contents.end(), '\n') != static_cast<long>(3 + stored.size())) {
                return false;
            }
            return std::all_of(stored.begin(), stored.end(), [&](const std::string& line) {
                return contents.find(line) != std::string::npos;
            });
        };
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        std::string contents = fileContents(scoreFile);
        while (!holdsAll(contents) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(100ms);
            contents = fileContents(scoreFile);
        }
        EXPECT_TRUE(holdsAll(contents)) << "the file holds:\n" << contents;
        std::cout << "round " << round << (wine ? " (Wine)" : " (Linux)") << ": both Enter keys up within "
                  << apart.count() << " ms, both names stored, "
                  << std::count(contents.begin(), contents.end(), '\n') << " lines\n";

        for (FolderGame* game : games) {
            // "click to return": the match screen, ready.
            ASSERT_TRUE(game->clickUntil(0.65f, 0.0f, [&](const auto& picture) { return game->playButtonShown(picture); }))
                << "not back on the match screen";
        }
        ++round;
    }

    EXPECT_EQ(second.close(), 0);
    EXPECT_EQ(first.close(), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, SharedFolder, ::testing::ValuesIn(gameBuilds()), gameBuildName);

}  // namespace
