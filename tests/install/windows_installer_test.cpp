// The Windows installer under Wine: a silent install for the current user, the game started as
// its Start-menu shortcut starts it, and a silent uninstall that keeps the player's scores; and
// the installer's and the uninstaller's pages in order, driven with real keys as a player's
// hand does, each page kept as a picture, the finish page starting the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "install/game_run.h"
#include "install/installation.h"
#include "support/program_process.h"
#include "support/wine.h"
#include "support/x_display.h"
#include "support/x_input.h"

#ifdef KRALLO_HAVE_WINDOWS_EXE

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const std::string uninstallKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Krallo";

// Wine's environment for the prefix, without its menu builder, which would copy the shortcut
// into the desktop menus of the user running the tests.
std::vector<std::string> wineEnvironment()
{
    std::vector<std::string> environment = Wine::environment();
    for (std::string& entry : environment) {
        if (entry.rfind("WINEDLLOVERRIDES=", 0) == 0) {
            entry += ";winemenubuilder.exe=d";
        }
    }
    return environment;
}

std::string wineCommand(const std::string& command)
{
    std::string line = "env";
    for (const std::string& entry : wineEnvironment()) {
        line += " " + shellQuoted(entry);
    }
    return line + " " + command;
}

// The Windows user's profile folder in the prefix, as a Unix path.
fs::path profileFolder()
{
    for (const auto& entry : fs::directory_iterator(fs::path(KRALLO_WINE_PREFIX) / "drive_c/users")) {
        if (entry.is_directory() && !entry.is_symlink() && entry.path().filename() != "Public") {
            return entry.path();
        }
    }
    return {};
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// What a shell link (.lnk) starts: the local path of its target and its working folder.
struct Shortcut {
    std::string target;
    std::string workingFolder;
    std::string description;
};

Shortcut readShortcut(const std::string& link)
{
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(link.at(at)) |
                                          static_cast<std::uint8_t>(link.at(at + 1)) << 8);
    };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    Shortcut shortcut;
    const std::uint32_t flags = u32(0x14);
    std::size_t at = 0x4C;  // after the header
    if (flags & 0x1) {      // HasLinkTargetIDList
        at += 2 + u16(at);
    }
    if (flags & 0x2) {  // HasLinkInfo, with the local base path when its flag 0x1 is set
        if (u32(at + 8) & 0x1) {
            shortcut.target = link.c_str() + at + u32(at + 16);
        }
        at += u32(at);
    }
    const bool unicode = (flags & 0x80) != 0;
    // Name, relative path, working folder, arguments, icon: each there when its flag is.
    for (const std::uint32_t bit : {0x4u, 0x8u, 0x10u, 0x20u, 0x40u}) {
        if (!(flags & bit)) {
            continue;
        }
        const std::size_t count = u16(at);
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            text += unicode ? static_cast<char>(u16(at + 2 + 2 * i)) : link.at(at + 2 + i);
        }
        // Some writers count the terminating zero too.
        if (bit == 0x4u) {
            shortcut.description = text.substr(0, text.find('\0'));
        } else if (bit == 0x10u) {
            shortcut.workingFolder = text.substr(0, text.find('\0'));
        }
        at += 2 + count * (unicode ? 2 : 1);
    }
    return shortcut;
}

// `text` as the UTF-16 the version resource keeps its strings in.
std::string utf16(const std::string& text)
{
    std::string wide;
    for (const char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// Every picture of the game's icon file, and the version, are in the program's resources.
void expectTheGamesIconAndVersion(const fs::path& program)
{
    SCOPED_TRACE(program.filename().string());
    const std::string exe = fileContents(program);
    const std::string icon = fileContents(fs::path(KRALLO_SOURCE_DIR) / "dist/icons/krallo.ico");
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 4; i-- > 0;) {
            v = v << 8 | static_cast<std::uint8_t>(icon.at(at + i));
        }
        return v;
    };
    const std::size_t pictures = static_cast<std::uint8_t>(icon.at(4)) | static_cast<std::uint8_t>(icon.at(5)) << 8;
    ASSERT_GT(pictures, 0u);
    for (std::size_t i = 0; i < pictures; ++i) {
        // Each entry of the icon's directory: 8 bytes of sizes and colours, the size, the offset.
        const std::size_t entry = 6 + 16 * i;
        EXPECT_NE(exe.find(icon.substr(u32(entry + 12), u32(entry + 8))), std::string::npos)
            << "picture " << i + 1 << " of the icon";
    }
    for (const std::string& text : {std::string("ProductVersion"), std::string(KRALLO_VERSION)}) {
        EXPECT_NE(exe.find(utf16(text)), std::string::npos) << text << " not in the version resource";
    }
}

std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The installer, and the places of an install for the prefix's user, cleared of what an earlier
// run left in the shared prefix.
class WindowsInstaller : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::is_regular_file(installer)) << installer;
        ASSERT_TRUE(Wine::preparePrefix());
        Wine::stopServer();
        profile = profileFolder();
        ASSERT_FALSE(profile.empty());
        folder = profile / "AppData/Local/Programs/Krallo";
        windowsFolder = "c:\\users\\" + lower(profile.filename().string()) + "\\appdata\\local\\programs\\krallo";
        link = profile / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Krallo.lnk";
        fs::remove_all(folder);
        fs::remove(link);
        fs::remove(profile / "Desktop/Krallo.lnk");
        runCaptured(wineCommand("wine reg delete " + shellQuoted(uninstallKey) + " /f"));
    }

    void TearDown() override { Wine::stopServer(); }

    const fs::path installer = KRALLO_WINDOWS_INSTALLER;
    fs::path profile;
    fs::path folder;            // the install folder, as a Unix path
    std::string windowsFolder;  // the same as Windows names it, in lower case
    fs::path link;              // the Start-menu shortcut
};

TEST_F(WindowsInstaller, InstallsForTheUserPlaysAndUninstallsKeepingTheScores)
{
    const auto install = [&] {
        const CommandResult run = runCaptured(wineCommand("wine " + shellQuoted(installer.string()) + " /S"));
        EXPECT_EQ(run.status, 0) << run.output << run.errors;
    };
    expectTheGamesIconAndVersion(installer);
    install();
    expectTheGamesIconAndVersion(folder / "uninstall.exe");
    std::set<std::string> expected = {"krallo.exe", "LICENSE", "README.txt", "uninstall.exe"};
    expected.insert(pictureNames.begin(), pictureNames.end());
    EXPECT_EQ(filesIn(folder), expected);
    ASSERT_TRUE(fs::is_regular_file(link)) << "no shortcut in the Start menu";
    const Shortcut shortcut = readShortcut(fileContents(link));
    EXPECT_EQ(lower(shortcut.target), windowsFolder + "\\krallo.exe");
    EXPECT_EQ(lower(shortcut.workingFolder), windowsFolder);
    EXPECT_EQ(shortcut.description, "Noughts and crosses against the computer and a shrinking clock");
    EXPECT_FALSE(fs::exists(profile / "Desktop/Krallo.lnk")) << "a desktop shortcut nobody chose";
    const std::string readme = fileContents(folder / "README.txt");
    for (const char* text : {"highscores.krl", "%LOCALAPPDATA%\\Programs\\Krallo", "uninstall.exe", "Start menu"}) {
        EXPECT_NE(readme.find(text), std::string::npos) << text << " not in the installed README.txt";
    }
    EXPECT_EQ(readme.find("Program Files"), std::string::npos) << "the zip's README.txt";

    const CommandResult values = runCaptured(wineCommand("wine reg query " + shellQuoted(uninstallKey)));
    ASSERT_EQ(values.status, 0) << values.output << values.errors;
    const std::string registered = lower(values.output);
    for (const std::string& value : std::vector<std::string>{
             "displayname    reg_sz    krallo", "displayversion    reg_sz    " KRALLO_VERSION,
          "publisher    reg_sz    the krallo developers", "displayicon    reg_sz    " + windowsFolder + "\\krallo.exe,0",
          "uninstallstring    reg_sz    \"" + windowsFolder + "\\uninstall.exe\"", "estimatedsize    reg_dword    0x"}) {
        EXPECT_NE(registered.find(value), std::string::npos) << value << " not in\n" << values.output;
    }

    // Started as the shortcut starts it: krallo.exe in the install folder, which it writes to.
    const fs::path scores = folder / "highscores.krl";
    {
        GameRun game(Wine::command((folder / "krallo.exe").string(), folder.string()), folder.string(),
                     wineEnvironment(), 90s);
        ASSERT_TRUE(game.ready()) << "no window";
        ASSERT_TRUE(game.showsTheMenu(60s)) << "no title menu";
        ASSERT_TRUE(game.playAScore("zoe", scores));
        EXPECT_EQ(game.close(60s), 0);
    }
    Wine::stopServer();
    const std::string kept = fileContents(scores);
    EXPECT_EQ(kept, "ZOE;0\r\n");

    // Installed again over itself, then removed: the scores stay, and nothing else.
    install();
    EXPECT_EQ(fileContents(scores), kept);
    const CommandResult uninstall =
        runCaptured(wineCommand("wine " + shellQuoted((folder / "uninstall.exe").string()) + " /S"));
    EXPECT_EQ(uninstall.status, 0) << uninstall.output << uninstall.errors;
    // The uninstaller runs on from a copy of itself in the temporary folder: wait for it to end.
    runCaptured(wineCommand("timeout 120 wineserver -w"));
    EXPECT_EQ(filesIn(folder), std::set<std::string>{"highscores.krl"}) << "left behind in " << folder;
    EXPECT_EQ(fileContents(scores), kept);
    EXPECT_FALSE(fs::exists(link)) << "the shortcut is still there";
    EXPECT_NE(runCaptured(wineCommand("wine reg query " + shellQuoted(uninstallKey))).status, 0)
        << "still registered";
    Wine::stopServer();
}

// What the visible windows under Wine show, as the lister prints it: "window TITLE", then
// "ID CLASS [x] TEXT" for each control, the mark on a ticked box.
std::string windowTexts()
{
    // Its standard output is a Windows program's text stream, with CR LF ends of lines.
    std::string texts = runCaptured(wineCommand("wine " + shellQuoted(KRALLO_WINDOW_TEXTS))).output;
    texts.erase(std::remove(texts.begin(), texts.end(), '\r'), texts.end());
    std::replace(texts.begin(), texts.end(), '\0', '?');
    return texts;
}

// Waits, with a bound, until the windows show every line of `lines`; returns what they showed
// last.
std::string waitForLines(const std::vector<std::string>& lines, std::chrono::seconds bound = 60s)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::string shown;
    while (true) {
        shown = windowTexts();
        const bool all = std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return ("\n" + shown).find("\n" + line + "\n") != std::string::npos;
        });
        if (all || std::chrono::steady_clock::now() > deadline) {
            return shown;
        }
        std::this_thread::sleep_for(200ms);
    }
}

bool showsLine(const std::string& shown, const std::string& line)
{
    return ("\n" + shown).find("\n" + line + "\n") != std::string::npos;
}

// One page of a wizard: the lines that show it is there.
struct Page {
    const char* picture;  // the name of its picture
    std::vector<std::string> lines;
};

// Waits for each page in turn, keeps its picture in the screenshots folder and goes on with
// Return, the default button, as a player's hand does: Next, I Agree, Install, Finish.
class Wizard {
public:
    Wizard(XDisplay& screen, unsigned long wizardWindow, std::string pictureFolder)
        : display(screen), window(wizardWindow), pictures(std::move(pictureFolder))
    {
        fs::create_directories(pictures);
    }

    // The page is there (false, with a failure, when it does not come); its picture is kept.
    bool reached(const Page& page)
    {
        SCOPED_TRACE(page.picture);
        shown = waitForLines(page.lines);
        for (const std::string& line : page.lines) {
            if (!showsLine(shown, line)) {
                ADD_FAILURE() << "the page " << page.picture << " does not show \"" << line << "\":\n" << shown;
                return false;
            }
        }
        writePng(pictures + "/" + page.picture + ".png", display.capture(window));
        return true;
    }

    // What the windows showed when the last page was reached.
    const std::string& texts() const { return shown; }

    bool press(const std::string& key)
    {
        return XInput::focus(window) && XInput::tapKey(key);
    }

private:
    XDisplay& display;
    unsigned long window;
    std::string pictures;
    std::string shown;
};

TEST_F(WindowsInstaller, ThePagesComeInOrderAndTheFinishPageStartsTheGame)
{
    const std::string pictures = KRALLO_BINARY_DIR "/screenshots/installer";
    fs::remove_all(pictures);
    const std::string title = "Krallo " KRALLO_VERSION " Setup";
    XDisplay display;
    ProgramProcess setup(Wine::command(installer.string()), profile.string(), wineEnvironment());
    const auto window = display.findWindow(title, 90s);
    ASSERT_TRUE(window) << "no installer window";
    Wizard wizard(display, *window, pictures);

    const Page welcome{"1-welcome", {"1201 Static Welcome to " + title, "1 Button &Next >"}};
    ASSERT_TRUE(wizard.reached(welcome));
    // Cancel asks first; "No" stays.
    ASSERT_TRUE(wizard.press("Escape"));
    const std::string question = waitForLines({"65535 Static Are you sure you want to quit " + title + "?"});
    ASSERT_TRUE(showsLine(question, "7 Button &No")) << question;
    ASSERT_TRUE(XInput::tapKey("n"));
    ASSERT_TRUE(wizard.reached(welcome));
    EXPECT_FALSE(showsLine(windowTexts(), "7 Button &No")) << "the question is still open";
    ASSERT_TRUE(wizard.press("Return"));

    ASSERT_TRUE(wizard.reached({"2-licence", {"1037 Static License Agreement", "1 Button I &Agree"}}));
    EXPECT_NE(wizard.texts().find("Permission is hereby granted, free of charge"), std::string::npos)
        << "not the MIT licence:\n" << wizard.texts();
    ASSERT_TRUE(wizard.press("Return"));

    ASSERT_TRUE(wizard.reached({"3-folder", {"1037 Static Choose Install Location"}}));
    EXPECT_NE(lower(wizard.texts()).find(" edit " + windowsFolder + "\n"), std::string::npos)
        << "not the per-user folder:\n" << wizard.texts();
    ASSERT_TRUE(wizard.press("Return"));

    ASSERT_TRUE(wizard.reached({"4-components", {"1037 Static Choose Components", "1 Button &Install"}}));
    ASSERT_TRUE(wizard.press("Return"));

    // The details stay hidden behind their button.
    ASSERT_TRUE(wizard.reached({"5-installed", {"1037 Static Installation Complete", "1027 Button Show &details"}}));
    EXPECT_EQ(wizard.texts().find("\n1016 "), std::string::npos) << "the details are shown:\n" << wizard.texts();
    ASSERT_TRUE(wizard.press("Return"));

    ASSERT_TRUE(wizard.reached({"6-finish",
                                {"1201 Static Completing " + title, "1203 Button [x] &Run Krallo",
                                 "1204 Button Show &README", "1 Button &Finish"}}));
    EXPECT_FALSE(fs::exists(profile / "Desktop/Krallo.lnk")) << "a desktop shortcut nobody chose";
    ASSERT_TRUE(wizard.press("Return"));

    // Finish with "Run Krallo" ticked: the game in the install folder, where it finds its pictures.
    EXPECT_EQ(setup.waitForExit(60s), 0);
    const auto game = display.findWindow("Krallo", 90s);
    ASSERT_TRUE(game) << "the finish page started no game";
    EXPECT_TRUE(drawsItsBackdrop(display, *game, 60s)) << "the game's window stays dark";
    writePng(pictures + "/7-game.png", display.capture(*game));
    display.requestClose(*game);
    Wine::stopServer();

    // The uninstaller says that the scores stay, and where.
    std::ofstream(folder / "highscores.krl", std::ios::binary) << "ZOE;0\r\n";
    const std::string uninstallTitle = "Krallo " KRALLO_VERSION " Uninstall";
    ProgramProcess uninstaller(Wine::command((folder / "uninstall.exe").string()), profile.string(),
                               wineEnvironment());
    // Modern UI's pages between the welcome and the finish page add an empty subcaption, a space,
    // to the window's title; the uninstaller starts on one.
    const auto removal = display.findWindow(uninstallTitle + " ", 90s);
    ASSERT_TRUE(removal) << "no uninstaller window";
    Wizard unwizard(display, *removal, pictures);
    ASSERT_TRUE(unwizard.reached({"8-uninstall", {"1037 Static Uninstall Krallo " KRALLO_VERSION, "1 Button &Uninstall"}}));
    EXPECT_NE(unwizard.texts().find("Your high scores (highscores.krl) stay in it"), std::string::npos)
        << unwizard.texts();
    EXPECT_NE(lower(unwizard.texts()).find(" edit " + windowsFolder + "\\\n"), std::string::npos) << unwizard.texts();
    ASSERT_TRUE(unwizard.press("Return"));
    ASSERT_TRUE(unwizard.reached({"9-removed", {"1201 Static Krallo has been removed", "1 Button &Finish"}}));
    EXPECT_NE(lower(unwizard.texts()).find("your high scores are kept in " + windowsFolder + "\\highscores.krl"),
              std::string::npos)
        << unwizard.texts();
    ASSERT_TRUE(unwizard.press("Return"));
    runCaptured(wineCommand("timeout 120 wineserver -w"));
    EXPECT_EQ(filesIn(folder), std::set<std::string>{"highscores.krl"}) << "left behind in " << folder;
}

}  // namespace

#endif
