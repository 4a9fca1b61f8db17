// The real game's high-score list over a "highscores.krl" that is no plain file, on Linux and as
// krallo.exe under Wine: the list opens, stays alive (it shows the file that takes the odd one's
// place at once) and leaves on Escape.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "support/game_session.h"

using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

constexpr float menuHighscoresY = 0.07f;

struct OddFile {
    const char* label;
    void (*make)(const fs::path& path);
};

const OddFile oddFiles[] = {
    {"a named pipe that nobody writes", [](const fs::path& path) { mkfifo(path.c_str(), 0666); }},
    {"a link to a device that never ends", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
};

class ScoreFileKinds : public ::testing::TestWithParam<GameSession::Build> {};

TEST_P(ScoreFileKinds, TheListNeverWaitsForAFileThatIsNoPlainFile)
{
    for (const OddFile& odd : oddFiles) {
        SCOPED_TRACE(odd.label);
        GameSession game(GetParam());
        ASSERT_TRUE(game.ready());
        const fs::path scoreFile = game.folder().path() / "highscores.krl";
        odd.make(scoreFile);
        // The menu's white title, above where the list's white first row stands.
        const auto menuShown = [&](const XDisplay::Picture& p) {
            return game.brightIn(p, -0.6f, 0.64f, 0.6f, 0.68f, 200) > 0.1;
        };
        const auto firstRowShown = [&](const XDisplay::Picture& p) {
            return game.brightIn(p, -0.8f, 0.5f, 0.8f, 0.62f, 240) > 0.02;
        };
        const bool menu = game.waitForPicture(menuShown);
        if (!menu) {
            game.saveScreenshot("score-file-kinds-no-menu");
        }
        ASSERT_TRUE(menu) << "no menu";
        ASSERT_TRUE(game.clickAt(0.0f, menuHighscoresY));
        ASSERT_TRUE(game.pointAt(0.95f, -0.95f));
        // A frame of the list has been drawn and shown: a game that waited on the file would
        // keep showing the menu.
        EXPECT_TRUE(game.waitForPicture([&](const XDisplay::Picture& p) { return !menuShown(p); }))
            << "the list is not shown";
        EXPECT_FALSE(firstRowShown(game.capture())) << "something is listed";

        fs::remove(scoreFile);
        std::ofstream(scoreFile, std::ios::binary) << "PLAIN;100\r\n";
        EXPECT_TRUE(game.waitForPicture(firstRowShown)) << "the list does not show the plain file";
        ASSERT_TRUE(game.key("Escape"));
        const bool back = game.waitForPicture(menuShown);
        if (!back) {
            game.saveScreenshot("score-file-kinds-not-back");
        }
        EXPECT_TRUE(back) << "not back in the menu";
        game.requestClose();
        EXPECT_EQ(game.waitForExit(30s), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, ScoreFileKinds, ::testing::ValuesIn(gameBuilds()), gameBuildName);

}  // namespace
