// The Windows installer under Wine: a silent install for the current user, the game started as
// its Start-menu shortcut starts it, and a silent uninstall that keeps the player's scores.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "install/game_run.h"
#include "install/installation.h"
#include "support/wine.h"

#ifdef KRALLO_HAVE_WINDOWS_EXE

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const std::string uninstallKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Krallo";

std::string wineCommand(const std::string& command)
{
    std::string line = "env";
    for (const std::string& entry : Wine::environment()) {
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
        if (bit == 0x10u) {
            // Some writers count the terminating zero too.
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

TEST(WindowsInstaller, InstallsForTheUserPlaysAndUninstallsKeepingTheScores)
{
    const fs::path installer = KRALLO_WINDOWS_INSTALLER;
    ASSERT_TRUE(fs::is_regular_file(installer)) << installer;
    ASSERT_TRUE(Wine::preparePrefix());
    Wine::stopServer();
    const fs::path profile = profileFolder();
    ASSERT_FALSE(profile.empty());
    const fs::path folder = profile / "AppData/Local/Programs/Krallo";
    const std::string windowsFolder = "c:\\users\\" + lower(profile.filename().string()) +
                                      "\\appdata\\local\\programs\\krallo";
    const fs::path link = profile / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Krallo.lnk";
    // What an earlier run left in the shared prefix.
    fs::remove_all(folder);
    fs::remove(link);
    runCaptured(wineCommand("wine reg delete " + shellQuoted(uninstallKey) + " /f"));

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
                     Wine::environment(), 90s);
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

}  // namespace

#endif
