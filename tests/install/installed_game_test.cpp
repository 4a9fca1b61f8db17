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

#include "install/game_run.h"
#include "install/installation.h"
#include "support/game_session.h"
#include "support/program_process.h"
#include "support/work_folder.h"
#include "support/x_display.h"
#include "support/x_input.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The installed game started through its launcher from an unrelated folder, which the game must
// not use, with HOME and XDG_DATA_HOME in `home`.
class LauncherRun : public GameRun {
public:
    // elsewhere() is static because it is called for the base class's arguments, before any member
    // of this object exists.
    LauncherRun(const Installation& installation, const fs::path& home)
        : GameRun({installation.launcher().string()}, elsewhere().path().string(),
                  {"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string()})
    {
    }

private:
    static const WorkFolder& elsewhere()
    {
        // Made at the first call and shared by all runs until the process ends, so the working
        // folder outlives every game started in it.
        static const WorkFolder folder;
        return folder;
    }
};

// GoogleTest makes a new fixture object for each test, so each one gets its own installation and
// an empty home, and what it changes there cannot reach another test.
class InstalledGame : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running on a broken installation.
    void SetUp() override { ASSERT_EQ(installation.failure(), ""); }

    // Must agree with the XDG_DATA_HOME that LauncherRun sets; the launcher puts its krallo folder
    // below that.
    fs::path userFolder() const { return home.path() / "data" / "krallo"; }

    Installation installation;
    WorkFolder home;
};

TEST_F(InstalledGame, HoldsTheExpectedFiles)
{
    std::set<std::string> installed;
    for (const auto& entry : fs::recursive_directory_iterator(installation.prefix())) {
        if (!entry.is_directory()) {
            // Paths are taken relative to the prefix, as installedFiles() writes them. Comparing
            // whole sets finds surplus files as well as absent ones.
            installed.insert(entry.path().lexically_relative(installation.prefix()).generic_string());
        }
    }
    EXPECT_EQ(installed, installedFiles());

    const auto executable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const char* name : {"games/krallo", "lib/games/krallo/krallo"}) {
        SCOPED_TRACE(name);
        // All three execute bits must be set: a mode of 0744 would fail, since group and others
        // could not start it.
        EXPECT_EQ(fs::status(installation.prefix() / name).permissions() & executable, executable);
    }
    if (installsPackageDocs) {
        EXPECT_EQ(fileContents(installation.prefix() / "share/doc/krallo/copyright"),
                  fileContents(fs::path(KRALLO_SOURCE_DIR) / "LICENSE"));
    }
    // A PNG of the size its folder names: the width and height of its header.
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const std::string png = fileContents(installation.prefix() / "share/icons/hicolor" /
                                             (side + "x" + side) / "apps/krallo.png");
        // The last byte read below is number 23, so a shorter file has to end the test here.
        ASSERT_GE(png.size(), 24u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // Through unsigned char first, because a plain char may be signed and a byte from 0x80 up
        // would turn into a huge unsigned value.
        const auto at = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(png[i])); };
        // PNG stores the width in bytes 16 to 19 and the height in 20 to 23, highest byte first.
        // The low two are enough for these sizes: 256 is 1 and 0, and 1 << 8 | 0 gives 256.
        EXPECT_EQ(at(18) << 8 | at(19), static_cast<unsigned>(size)) << side;
        EXPECT_EQ(at(22) << 8 | at(23), static_cast<unsigned>(size)) << side;
    }
}

TEST_F(InstalledGame, DesktopEntryAndMetainfoValidate)
{
    const CommandResult desktop = runCaptured(
        "desktop-file-validate " + shellQuoted((installation.prefix() / "share/applications/krallo.desktop").string()));
    EXPECT_EQ(desktop.status, 0) << desktop.output << desktop.errors;
    // Hints and warnings can come with an exit status of 0, so the output has to be empty as well.
    EXPECT_EQ(desktop.output + desktop.errors, "") << "hints or warnings";

    // Offline and online: the metainfo names no address that does not answer (online, the
    // validator fetches every address it names).
    for (const char* network : {"--no-net ", ""}) {
        SCOPED_TRACE(network);
        const CommandResult metainfo = runCaptured(
            std::string("appstreamcli validate --pedantic ") + network +
            shellQuoted((installation.prefix() / "share/metainfo/org.example.krallo.metainfo.xml").string()));
        EXPECT_EQ(metainfo.status, 0) << metainfo.output << metainfo.errors;
        // Informational and pedantic findings fail the test too, whatever the exit status says.
        for (const char* level : {"E: ", "W: ", "I: ", "P: "}) {
            EXPECT_EQ(metainfo.output.find(level), std::string::npos) << metainfo.output;
        }
    }

    const std::string entry = fileContents(installation.prefix() / "share/applications/krallo.desktop");
    // The line feed belongs to the text searched for, so that a longer value, such as "Exec=krallo
    // --option", does not match.
    for (const char* line : {"Exec=krallo\n", "Icon=krallo\n", "Categories=Game;BoardGame;\n",
                             "StartupWMClass=krallo\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    }
    // The closing quote after the version keeps a longer version number with the same beginning
    // from matching.
    EXPECT_NE(fileContents(installation.prefix() / "share/metainfo/org.example.krallo.metainfo.xml")
                  .find("<release version=\"" KRALLO_VERSION "\""),
              std::string::npos);
}

TEST_F(InstalledGame, TheManPageFormatsWithoutWarnings)
{
    // The locale and width are set here so that the result does not depend on the terminal of the
    // test run; -l takes a file instead of looking a page up by name.
    const CommandResult page = runCaptured(
        "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " +
        shellQuoted((installation.prefix() / "share/man/man6/krallo.6.gz").string()));
    EXPECT_EQ(page.status, 0) << page.errors;
    // Formatting warnings go to standard error and need not change the exit status, so this line
    // is what catches them.
    EXPECT_EQ(page.errors, "");
    EXPECT_NE(page.output.find("highscores.krl"), std::string::npos) << page.output;
}

TEST_F(InstalledGame, AScoreKeptInTheUserFolderShowsAtTheNextStart)
{
    const fs::path scoreFile = userFolder() / "highscores.krl";
    {
        LauncherRun game(installation, home.path());
        ASSERT_TRUE(game.ready()) << "no window";
        // The title is drawn from the font picture linked into the user's folder.
        ASSERT_TRUE(game.showsTheMenu()) << "no menu";
        for (const std::string& name : pictureNames) {
            EXPECT_EQ(fileContents(userFolder() / name), fileContents(installation.prefix() / picturesDir / name))
                << name;
            // Comparing contents follows the link and would also pass for a copy; only reading the
            // link itself tells the two apart.
            EXPECT_EQ(fs::read_symlink(userFolder() / name), installation.prefix() / picturesDir / name)
                << name << ": the installed picture itself, so that an upgrade's shows at once";
        }
        ASSERT_TRUE(game.playAScore("zoe", scoreFile));
        // The letters were typed in lower case and are stored in capitals. The score is 0 because
        // the match was lost to the clock without a move.
        EXPECT_EQ(fileContents(scoreFile), "ZOE;0\r\n");
        // close() returns an optional, and an empty one is not equal to 0, so a game without an
        // exit status fails here too.
        EXPECT_EQ(game.close(), 0);
    }
    // A stale picture in the user's folder (a copy that an earlier launcher made) is replaced by
    // the installed one at the next start.
    const fs::path stale = userFolder() / "o_x.bmp";
    // The link has to go first: opening it for writing would follow it and overwrite the installed
    // picture, which is what the stale one is compared with later.
    fs::remove(stale);
    std::ofstream(stale, std::ios::binary) << std::string(100, 'B');
    // The same home as in the first run, so the score stored there is what this start has to find.
    LauncherRun again(installation, home.path());
    ASSERT_TRUE(again.ready()) << "no window at the second start";
    ASSERT_TRUE(again.showsTheMenu()) << "no menu";
    EXPECT_EQ(fileContents(stale), fileContents(installation.prefix() / picturesDir / "o_x.bmp"));
    EXPECT_TRUE(again.showsTheScoreList()) << "the list's first row is empty";
    EXPECT_EQ(again.close(), 0);
    // Starting again, showing the list and closing must leave the stored entry as it was, neither
    // doubled nor rewritten.
    EXPECT_EQ(fileContents(scoreFile), "ZOE;0\r\n");
}

// One way to make a start fail. arrange runs on a finished installation just before the launcher
// does, so it can delete installed files or put obstacles into the home folder.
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
             // One absent picture is enough to stop the start; the next case removes the whole
             // folder and expects the same message.
             fs::remove(prefix / picturesDir / "font.bmp");
             return std::vector<std::string>{"HOME=" + userHome.string()};
         },
         "pictures are missing"},
        {"all pictures removed",
         [](const fs::path& prefix, const fs::path& userHome) {
             fs::remove_all(prefix / picturesDir);
             return std::vector<std::string>{"HOME=" + userHome.string()};
         },
         "pictures are missing"},
        {"the data folder is a file",
         [](const fs::path&, const fs::path& userHome) {
             // A plain file stands where the data folder should be, so no folder can be made below
             // it.
             std::ofstream(userHome / "file") << "not a folder";
             return std::vector<std::string>{"HOME=" + userHome.string(), "XDG_DATA_HOME=" + (userHome / "file").string()};
         },
         "cannot make the folder"},
        {"no HOME and no XDG_DATA_HOME",
         [](const fs::path&, const fs::path&) {
             return std::vector<std::string>{"HOME=", "XDG_DATA_HOME="};
         },
         "neither HOME nor XDG_DATA_HOME"},
        {"no display",
         [](const fs::path&, const fs::path& userHome) {
             // Variables to unset come before those to set, because env reads no further options
             // after its first NAME=VALUE. HOME stays usable, so the display is the only thing
             // wanting.
             return std::vector<std::string>{"DISPLAY=", "WAYLAND_DISPLAY=", "HOME=" + userHome.string()};
         },
         "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"the program removed",
         [](const fs::path& prefix, const fs::path& userHome) {
             fs::remove(prefix / "lib/games/krallo/krallo");
             return std::vector<std::string>{"HOME=" + userHome.string()};
         },
         "program is missing"},
    };
    XDisplay display;
    for (const LauncherFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // A new installation and home for each fault, so that the damage of one case does not show
        // up in the next.
        const Installation broken;
        ASSERT_EQ(broken.failure(), "");
        const WorkFolder user;
        std::string command = "cd /tmp && env";
        for (const std::string& entry : fault.arrange(broken.prefix(), user.path())) {
            // An entry ending in = is unset, not set to nothing: "HOME=" becomes -u 'HOME', while
            // "HOME=/x" is passed on as 'HOME=/x'. Entries must not be empty, since back() needs a
            // character.
            command += entry.back() == '=' ? " -u " + shellQuoted(entry.substr(0, entry.size() - 1))
                                           : " " + shellQuoted(entry);
        }
        const CommandResult run = runCaptured(command + " " + shellQuoted(broken.launcher().string()));
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find(fault.message), std::string::npos) << run.errors;
        EXPECT_EQ(run.output, "");
        // The launcher has already ended when this runs, so the search is given no time to wait.
        EXPECT_FALSE(display.findWindow("Krallo", 0ms)) << "a window opened";
    }
}

TEST_F(InstalledGame, TheLauncherPassesTheProgramsExitCodeOn)
{
    // A video driver SDL does not have: the program cannot open its window and exits with -1.
    const CommandResult run = runCaptured("cd / && HOME=" + shellQuoted(home.path().string()) +
                                          " SDL_VIDEODRIVER=none-such " +
                                          shellQuoted(installation.launcher().string()));
    // An exit status keeps only the low eight bits, so the program's -1 arrives as 255.
    EXPECT_EQ(run.status, 255) << run.errors;
    // With HOME given, the user folder is expected below .local/share. The picture there shows
    // that the launcher had prepared the folder although the program then failed.
    EXPECT_TRUE(fs::is_regular_file(home.path() / ".local/share/krallo/font.bmp"));
    // The game itself says nothing; the launcher says what failed and how to look into it.
    EXPECT_NE(run.errors.find("krallo: the game could not open its window or OpenGL"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("glxinfo -B"), std::string::npos) << run.errors;
}

}  // namespace
