// The game as `cmake --install` lays it out, started the way a user starts it: the launcher
// from an unrelated folder, with the scores and pictures in the user's data folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "install/installation.h"
#include "support/game_session.h"
#include "support/program_process.h"
#include "support/work_folder.h"
#include "support/x_display.h"
#include "support/x_input.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// How long a button or key is held, as a person holds it: a press and a release between two
// frames would be lost.
constexpr auto holdTime = 250ms;

// The installed game started through its launcher, with its window on the test's display.
class LauncherRun {
public:
    LauncherRun(const Installation& installation, const fs::path& home)
        : process({installation.launcher().string()}, elsewhere.path().string(),
                  {"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string()})
    {
        if (const auto found = display.findWindow("Krallo", 20s)) {
            window = *found;
            const auto [w, h] = display.size(window);
            width = w;
            height = h;
            XInput::focus(window);
        }
    }

    bool ready() const { return window != 0; }

    int pixelX(float x) const { return static_cast<int>((x + 1.0f) / 2.0f * static_cast<float>(width)); }
    int pixelY(float y) const { return static_cast<int>((1.0f - y) / 2.0f * static_cast<float>(height)); }

    // The share of bright pixels in a box in the game's coordinates.
    double brightIn(const XDisplay::Picture& picture, float left, float bottom, float right, float top,
                    int floor) const
    {
        return brightShare(picture, pixelX(left), pixelY(top), pixelX(right), pixelY(bottom), floor);
    }

    // The share of pixels in a box with some channel strongly lit: the blinking "play" button.
    double litIn(const XDisplay::Picture& picture, float left, float bottom, float right, float top) const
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

    // Looks again and again until `holds` is true of what the window shows; after `timeout`
    // keeps the last picture for the failure's report, unless `quiet`.
    bool waitFor(const std::function<bool(const XDisplay::Picture&)>& holds,
                 std::chrono::milliseconds timeout = 15s, bool quiet = false)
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

    bool clickAt(float x, float y)
    {
        const bool moved = XInput::moveTo(window, pixelX(x), pixelY(y));
        std::this_thread::sleep_for(holdTime);
        const bool pressed = XInput::buttonDown(1);
        std::this_thread::sleep_for(holdTime);
        const bool released = XInput::buttonUp(1);
        return moved && pressed && released;
    }

    bool pointAt(float x, float y) { return XInput::moveTo(window, pixelX(x), pixelY(y)); }

    // Clicks at (x, y), with the pointer moved off to (awayX, awayY) after it, until the window
    // shows what the click leads to, as a person clicks again when a loaded machine missed the
    // first: a press and a release that fall into one slow frame are no click.
    bool clickUntil(float x, float y, float awayX, float awayY,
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

    bool type(const std::vector<std::string>& keys)
    {
        bool typed = XInput::focus(window);
        for (const std::string& key : keys) {
            typed = XInput::keyDown(key) && typed;
            std::this_thread::sleep_for(holdTime);
            typed = XInput::keyUp(key) && typed;
        }
        return typed;
    }

    // Types a name into the name entry a letter at a time, each again if its cell stays empty:
    // a key pressed and released within one slow frame is lost.
    bool typeName(const std::string& letters)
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

    std::optional<int> close()
    {
        if (window != 0) {
            display.requestClose(window);
        }
        return process.waitForExit(30s);
    }

private:
    WorkFolder elsewhere;  // the working folder it is started from; the game must not use it
    ProgramProcess process;
    XDisplay display;
    unsigned long window = 0;
    int width = 0;
    int height = 0;
};

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(installation.failure(), ""); }

    fs::path userFolder() const { return home.path() / "data" / "krallo"; }

    Installation installation;
    WorkFolder home;
};

TEST_F(InstalledGame, HoldsTheExpectedFiles)
{
    std::set<std::string> installed;
    for (const auto& entry : fs::recursive_directory_iterator(installation.prefix())) {
        if (!entry.is_directory()) {
            installed.insert(entry.path().lexically_relative(installation.prefix()).generic_string());
        }
    }
    EXPECT_EQ(installed, installedFiles());

    const auto executable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const char* name : {"bin/krallo", "libexec/krallo/krallo"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fs::status(installation.prefix() / name).permissions() & executable, executable);
    }
    EXPECT_EQ(fileContents(installation.prefix() / "share/doc/krallo/copyright"),
              fileContents(fs::path(KRALLO_SOURCE_DIR) / "LICENSE"));
    // A PNG of the size its folder names: the width and height of its header.
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const std::string png = fileContents(installation.prefix() / "share/icons/hicolor" /
                                             (side + "x" + side) / "apps/krallo.png");
        ASSERT_GE(png.size(), 24u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        const auto at = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(png[i])); };
        EXPECT_EQ(at(18) << 8 | at(19), static_cast<unsigned>(size)) << side;
        EXPECT_EQ(at(22) << 8 | at(23), static_cast<unsigned>(size)) << side;
    }
}

TEST_F(InstalledGame, DesktopEntryAndMetainfoValidate)
{
    const CommandResult desktop = runCaptured(
        "desktop-file-validate " + shellQuoted((installation.prefix() / "share/applications/krallo.desktop").string()));
    EXPECT_EQ(desktop.status, 0) << desktop.output << desktop.errors;
    EXPECT_EQ(desktop.output + desktop.errors, "") << "hints or warnings";

    const CommandResult metainfo = runCaptured(
        "appstreamcli validate --no-net --pedantic " +
        shellQuoted((installation.prefix() / "share/metainfo/org.example.krallo.metainfo.xml").string()));
    EXPECT_EQ(metainfo.status, 0) << metainfo.output << metainfo.errors;

    const std::string entry = fileContents(installation.prefix() / "share/applications/krallo.desktop");
    for (const char* line : {"Exec=krallo\n", "Icon=krallo\n", "Categories=Game;BoardGame;\n",
                             "StartupWMClass=krallo\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    }
    EXPECT_NE(fileContents(installation.prefix() / "share/metainfo/org.example.krallo.metainfo.xml")
                  .find("<release version=\"" KRALLO_VERSION "\""),
              std::string::npos);
}

TEST_F(InstalledGame, TheManPageFormatsWithoutWarnings)
{
    const CommandResult page = runCaptured(
        "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " +
        shellQuoted((installation.prefix() / "share/man/man6/krallo.6").string()));
    EXPECT_EQ(page.status, 0) << page.errors;
    EXPECT_EQ(page.errors, "");
    EXPECT_NE(page.output.find("highscores.krl"), std::string::npos) << page.output;
}

TEST_F(InstalledGame, AScoreKeptInTheUserFolderShowsAtTheNextStart)
{
    const fs::path scoreFile = userFolder() / "highscores.krl";
    {
        LauncherRun game(installation, home.path());
        ASSERT_TRUE(game.ready()) << "no window";
        // The title is drawn from the font picture copied into the user's folder.
        ASSERT_TRUE(game.waitFor([&](const XDisplay::Picture& picture) {
            return game.brightIn(picture, -0.6f, 0.55f, 0.6f, 0.68f, 230) > 0.1;
        })) << "no menu";
        for (const std::string& name : pictureNames) {
            EXPECT_EQ(fileContents(userFolder() / name),
                      fileContents(installation.prefix() / "share/krallo" / name))
                << name;
        }

        const auto playButtonLit = [&](const XDisplay::Picture& picture) {
            return game.litIn(picture, 0.4f, -0.66f, 0.9f, -0.46f) > 0.02;
        };
        // "play" in the menu, then "play" on the match screen: game 1, 13.5 s.
        ASSERT_TRUE(game.clickUntil(0.0f, 0.19f, 0.95f, 0.95f, playButtonLit)) << "no match screen";
        ASSERT_TRUE(game.clickUntil(0.65f, -0.56f, 0.95f, 0.95f, [&](const XDisplay::Picture& picture) {
            return !playButtonLit(picture);
        })) << "the match does not start";
        // "You lost..." and "Click to continue" beside the board.
        ASSERT_TRUE(game.waitFor(
            [&](const XDisplay::Picture& picture) {
                return game.brightIn(picture, 0.1f, -0.1f, 0.3f, 0.0f, 240) > 0.03;
            },
            40s))
            << "the match does not end";
        ASSERT_TRUE(game.clickUntil(0.65f, 0.0f, 0.95f, 0.95f, [&](const XDisplay::Picture& picture) {
            return game.brightIn(picture, -0.5f, 0.5f, 0.5f, 0.8f, 100) > 0.05;
        })) << "no name entry";
        ASSERT_TRUE(game.typeName("zoe"));
        // Enter stores the entry; once stored, a second Enter does nothing.
        for (int attempt = 0; attempt < 3 && fileContents(scoreFile).empty(); ++attempt) {
            ASSERT_TRUE(game.type({"Return"}));
            const auto deadline = std::chrono::steady_clock::now() + 5s;
            while (fileContents(scoreFile).empty() && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(100ms);
            }
        }
        EXPECT_EQ(fileContents(scoreFile), "ZOE;0\r\n");
        EXPECT_EQ(game.close(), 0);
    }
    // A stale picture in the user's folder is replaced by the installed one at the next start.
    const fs::path stale = userFolder() / "o_x.bmp";
    fs::resize_file(stale, 100);
    LauncherRun again(installation, home.path());
    ASSERT_TRUE(again.ready()) << "no window at the second start";
    ASSERT_TRUE(again.waitFor([&](const XDisplay::Picture& picture) {
        return again.brightIn(picture, -0.6f, 0.55f, 0.6f, 0.68f, 230) > 0.1;
    })) << "no menu";
    EXPECT_EQ(fileContents(stale), fileContents(installation.prefix() / "share/krallo/o_x.bmp"));
    EXPECT_TRUE(again.clickUntil(0.0f, 0.07f, 0.95f, -0.95f, [&](const XDisplay::Picture& picture) {
        // The first row's name starts left of where the title stands, and the menu is gone.
        return again.brightIn(picture, -0.86f, 0.6f, -0.7f, 0.72f, 200) > 0.008 &&
               again.brightIn(picture, -0.4f, 0.1f, 0.4f, 0.25f, 90) < 0.005;
    })) << "the list's first row is empty";
    EXPECT_EQ(again.close(), 0);
    EXPECT_EQ(fileContents(scoreFile), "ZOE;0\r\n");
}

struct LauncherFault {
    const char* name;
    // Breaks the installation or the user's surroundings; returns the environment to start with.
    std::function<std::vector<std::string>(const fs::path& prefix, const fs::path& home)> arrange;
    const char* message;  // what stderr must say
};

TEST(InstalledLauncher, SaysWhatIsWrongAndStartsNoGame)
{
    const std::vector<LauncherFault> faults = {
        {"a picture removed",
         [](const fs::path& prefix, const fs::path& userHome) {
             fs::remove(prefix / "share/krallo/font.bmp");
             return std::vector<std::string>{"HOME=" + userHome.string()};
         },
         "pictures are missing"},
        {"all pictures removed",
         [](const fs::path& prefix, const fs::path& userHome) {
             fs::remove_all(prefix / "share/krallo");
             return std::vector<std::string>{"HOME=" + userHome.string()};
         },
         "pictures are missing"},
        {"the data folder is a file",
         [](const fs::path&, const fs::path& userHome) {
             std::ofstream(userHome / "file") << "not a folder";
             return std::vector<std::string>{"HOME=" + userHome.string(), "XDG_DATA_HOME=" + (userHome / "file").string()};
         },
         "cannot make the folder"},
        {"no HOME and no XDG_DATA_HOME",
         [](const fs::path&, const fs::path&) {
             return std::vector<std::string>{"HOME=", "XDG_DATA_HOME="};
         },
         "neither HOME nor XDG_DATA_HOME"},
        {"the program removed",
         [](const fs::path& prefix, const fs::path& userHome) {
             fs::remove(prefix / "libexec/krallo/krallo");
             return std::vector<std::string>{"HOME=" + userHome.string()};
         },
         "program is missing"},
    };
    XDisplay display;
    for (const LauncherFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const Installation broken;
        ASSERT_EQ(broken.failure(), "");
        const WorkFolder user;
        std::string command = "cd /tmp && env";
        for (const std::string& entry : fault.arrange(broken.prefix(), user.path())) {
            command += entry.back() == '=' ? " -u " + shellQuoted(entry.substr(0, entry.size() - 1))
                                           : " " + shellQuoted(entry);
        }
        const CommandResult run = runCaptured(command + " " + shellQuoted(broken.launcher().string()));
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find(fault.message), std::string::npos) << run.errors;
        EXPECT_EQ(run.output, "");
        EXPECT_FALSE(display.findWindow("Krallo", 0ms)) << "a window opened";
    }
}

TEST_F(InstalledGame, TheLauncherPassesTheProgramsExitCodeOn)
{
    // A video driver SDL does not have: the program cannot open its window and exits with -1.
    const CommandResult run = runCaptured("cd / && HOME=" + shellQuoted(home.path().string()) +
                                          " SDL_VIDEODRIVER=none-such " +
                                          shellQuoted(installation.launcher().string()));
    EXPECT_EQ(run.status, 255) << run.errors;
    EXPECT_TRUE(fs::is_regular_file(home.path() / ".local/share/krallo/font.bmp"));
}

}  // namespace
