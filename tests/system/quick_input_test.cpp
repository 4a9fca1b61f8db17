// Clicks and key taps as short as a touchpad's tap or a quick finger make them, with nothing
// between the press and the release, on the real game: on Linux and as krallo.exe under Wine.
// Each press and its release reach the game in one batch, so both usually arrive before the
// same frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/game_session.h"
#include "support/program_process.h"
#include "support/x_display.h"
#include "support/x_input.h"

using namespace std::chrono_literals;

namespace {

// Where things are, in the game's coordinates.
constexpr float menuPlayY = 0.19f;
constexpr float menuCreditsY = -0.08f;
constexpr float playButtonX = 0.44f;
constexpr float playButtonY = -0.56f;
constexpr float boardCentreX = -0.3f;
constexpr float continueX = 0.65f;
// The name entry's cells share the box from x = -0.5 to 0.5.
constexpr float nameCells = 12.0f;

std::string fileContents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class QuickInput : public ::testing::TestWithParam<GameSession::Build> {
protected:
    void SetUp() override
    {
        game = std::make_unique<GameSession>(GetParam());
        ASSERT_TRUE(game->ready()) << "the game's window did not appear";
        const auto found = display.findWindow("Krallo", 10s);
        ASSERT_TRUE(found.has_value());
        window = *found;
    }

    // Moves the pointer to (x, y) and clicks there, all in one batch of X events: the move, the
    // press and the release at once.
    bool quickClickAt(float x, float y)
    {
        return XInput::moveAndTap(window, game->pixelX(x), game->pixelY(y));
    }

    // Taps each key named ("a n Return"), its press and release in one batch.
    bool quickTaps(const std::string& names)
    {
        std::string batch;
        std::size_t start = 0;
        while (start < names.size()) {
            const std::size_t end = std::min(names.find(' ', start), names.size());
            const std::string name = names.substr(start, end - start);
            start = end + 1;
            if (!name.empty()) {
                batch += " keydown " + name + " keyup " + name;
            }
        }
        return runCommand("xdotool windowfocus --sync " + std::to_string(window) + batch +
                          " >/dev/null 2>&1") == 0;
    }

    // The share of pixels in a box (game coordinates) that are clearly red: the computer's
    // marks, "You lost...".
    double redIn(const XDisplay::Picture& picture, float left, float bottom, float right,
                 float top) const
    {
        int red = 0;
        int all = 0;
        for (int y = std::max(game->pixelY(top), 0); y < std::min(game->pixelY(bottom), picture.height); ++y) {
            for (int x = std::max(game->pixelX(left), 0); x < std::min(game->pixelX(right), picture.width); ++x) {
                ++all;
                red += picture.channel(x, y, 0) > 170 && picture.channel(x, y, 1) < 110 &&
                               picture.channel(x, y, 2) < 110
                           ? 1
                           : 0;
            }
        }
        return all == 0 ? 0.0 : static_cast<double>(red) / all;
    }

    std::unique_ptr<GameSession> game;
    XDisplay display;
    unsigned long window = 0;
};

TEST_P(QuickInput, QuickClicksChooseMenuItemsAndLeavePagesEveryTime)
{
    // White text between the menu's items and its credit line is the credits page.
    const auto creditsBand = [&](const XDisplay::Picture& p) {
        return game->brightIn(p, -0.8f, -0.48f, 0.8f, -0.32f, 220);
    };
    const auto creditsShown = [&](const XDisplay::Picture& p) { return creditsBand(p) > 0.01; };
    const auto menuShown = [&](const XDisplay::Picture& p) { return creditsBand(p) < 0.002; };
    ASSERT_TRUE(game->waitForPicture(menuShown));
    constexpr int rounds = 5;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(quickClickAt(0.0f, menuCreditsY));
        ASSERT_TRUE(game->waitForPicture(creditsShown)) << "the quick click on credits was lost";
        ASSERT_TRUE(quickClickAt(0.95f, -0.95f));
        ASSERT_TRUE(game->waitForPicture(menuShown)) << "the quick click to leave was lost";
    }
    // A quick Escape in the menu ends the program, as a held one does.
    ASSERT_TRUE(quickTaps("Escape"));
    EXPECT_EQ(game->waitForExit(30s), 0);
}

TEST_P(QuickInput, QuickClicksPlayAMatchAndQuickTapsTypeTheName)
{
    const auto boardRed = [&](const XDisplay::Picture& p) { return redIn(p, -0.7f, -0.532f, 0.1f, 0.532f); };
    // The blinking "play" button of the match screen, red or blue: the upper part of its box,
    // right of where it is clicked, so that the pointer's lines do not cross what is measured.
    const auto playButtonShown = [&](const XDisplay::Picture& p) {
        int lit = 0;
        int all = 0;
        for (int y = game->pixelY(-0.46f); y < game->pixelY(-0.54f); ++y) {
            for (int x = game->pixelX(0.5f); x < game->pixelX(0.9f); ++x) {
                ++all;
                lit += std::max({p.channel(x, y, 0), p.channel(x, y, 1), p.channel(x, y, 2)}) > 200 ? 1 : 0;
            }
        }
        return all > 0 && static_cast<double>(lit) / all > 0.02;
    };
    const auto scoreFile = game->folder().path() / "highscores.krl";

    ASSERT_TRUE(quickClickAt(0.0f, menuPlayY));
    ASSERT_TRUE(game->waitForPicture(playButtonShown)) << "the quick click on play was lost";
    const double redBefore = boardRed(game->capture());
    ASSERT_TRUE(quickClickAt(playButtonX, playButtonY));
    ASSERT_TRUE(game->waitForPicture([&](const XDisplay::Picture& p) { return !playButtonShown(p); }))
        << "the quick click on the match screen's play was lost";
    ASSERT_TRUE(quickClickAt(boardCentreX, 0.0f));
    ASSERT_TRUE(game->waitForPicture([&](const XDisplay::Picture& p) { return boardRed(p) > redBefore + 0.002; }))
        << "the quick click on the centre placed no mark (no answer of the computer)";

    // The clock ends game 1 after 13.5 s: "You lost..." in red beside the board.
    ASSERT_TRUE(game->waitForPicture(
        [&](const XDisplay::Picture& p) { return redIn(p, 0.1f, 0.0f, 0.3f, 0.2f) > 0.01; }, 30s))
        << "no \"You lost...\"";
    ASSERT_TRUE(quickClickAt(continueX, 0.0f));  // no score file, so the score qualifies
    // The name entry's grey prompt, and no "You lost..." any more.
    ASSERT_TRUE(game->waitForPicture([&](const XDisplay::Picture& p) {
        return game->brightIn(p, -0.5f, 0.6f, 0.5f, 0.8f, 150) > 0.01 &&
               redIn(p, 0.1f, 0.0f, 0.3f, 0.2f) < 0.002;
    })) << "the quick click to continue was lost";
    // One quick tap after the other, each once the one before it shows in its cell: the name
    // entry takes the keys released in one frame in an order of its own, not as typed.
    const char* letters[] = {"a", "n", "n", "e"};
    for (int cell = 0; cell < 4; ++cell) {
        SCOPED_TRACE(letters[cell]);
        ASSERT_TRUE(quickTaps(letters[cell]));
        const float left = -0.5f + static_cast<float>(cell) / nameCells;
        ASSERT_TRUE(game->waitForPicture([&](const XDisplay::Picture& p) {
            return game->brightIn(p, left, 0.0f, left + 1.0f / nameCells, 0.3f, 240) > 0.02;
        })) << "the quick tap was lost";
    }
    ASSERT_TRUE(quickTaps("Return"));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (fileContents(scoreFile).empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(fileContents(scoreFile), "ANNE;0\r\n") << "a quick tap was lost";

    game->requestClose();
    EXPECT_EQ(game->waitForExit(30s), 0);
}

// krallo.exe gets its quick clicks and taps in the tour's whole game and the menu's endings, so
// that its runs under Wine, which take turns, stay few.
INSTANTIATE_TEST_SUITE_P(Builds, QuickInput, ::testing::Values(GameSession::Build::native),
                         gameBuildName);

}  // namespace
