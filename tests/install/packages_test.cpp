// The packages CPack made from this build (the tarball) and from the MinGW build (the zip) before
// these tests run:
// what they hold, and krallo.exe from the zip started under Wine in a fresh folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "install/game_run.h"
#include "install/installation.h"
#include "support/game_session.h"
#include "support/program_process.h"
#include "support/wine.h"
#include "support/work_folder.h"
#include "support/x_display.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The one package in `folder` whose name ends in `suffix`, made by cpack before these tests.
fs::path packageIn(const std::string& folder, const std::string& suffix)
{
    const fs::path from = fs::path(KRALLO_PACKAGES_DIR) / folder;
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(from, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            found.push_back(entry.path());
        }
    }
    EXPECT_EQ(found.size(), 1u) << "packages ending in " << suffix << " in " << from.string();
    return found.size() == 1 ? found.front() : fs::path();
}

// The files (not folders) of a tar or zip archive, as CMake lists them.
std::set<std::string> archiveFiles(const fs::path& archive)
{
    const CommandResult list =
        runCaptured(shellQuoted(KRALLO_CMAKE_COMMAND) + " -E tar tf " + shellQuoted(archive.string()));
    EXPECT_EQ(list.status, 0) << list.errors;
    std::set<std::string> files;
    for (const std::string& line : lines(list.output)) {
        if (!line.empty() && line.back() != '/') {
            files.insert(line);
        }
    }
    return files;
}

TEST(LinuxPackages, TheTarballHoldsTheSameFilesInOneFolder)
{
    const fs::path tgz = packageIn("linux", ".tar.gz");
    ASSERT_FALSE(tgz.empty());
    const std::string top = "krallo-" KRALLO_VERSION "-Linux/";
    std::set<std::string> expected;
    for (const std::string& file : installedFiles()) {
        expected.insert(top + file);
    }
    EXPECT_EQ(archiveFiles(tgz), expected);
}

#ifdef KRALLO_HAVE_WINDOWS_EXE

// The COFF header of a PE file: where the symbol table is and how many symbols it has, both
// zero when the program is stripped.
std::pair<std::uint32_t, std::uint32_t> symbolTable(const std::string& exe)
{
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 4; i-- > 0;) {
            v = v << 8 | static_cast<std::uint8_t>(exe.at(at + i));
        }
        return v;
    };
    const std::size_t pe = u32(0x3C);
    EXPECT_EQ(exe.substr(pe, 4), std::string("PE\0\0", 4));
    return {u32(pe + 4 + 8), u32(pe + 4 + 12)};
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

TEST(WindowsPackage, TheZipHoldsAStrippedProgramThatStartsUnderWineInAFreshFolder)
{
    const fs::path zip = packageIn("windows", ".zip");
    ASSERT_FALSE(zip.empty());
    const std::string top = "krallo-" KRALLO_VERSION "-win64/";
    std::set<std::string> expected = {top + "krallo.exe", top + "LICENSE", top + "README.txt"};
    for (const std::string& name : pictureNames) {
        expected.insert(top + name);
    }
    ASSERT_EQ(archiveFiles(zip), expected);

    const WorkFolder unpacked;
    const CommandResult unzip = runCaptured("cd " + shellQuoted(unpacked.path().string()) + " && " +
                                            shellQuoted(KRALLO_CMAKE_COMMAND) + " -E tar xf " +
                                            shellQuoted(zip.string()));
    ASSERT_EQ(unzip.status, 0) << unzip.errors;
    const fs::path folder = unpacked.path() / top;

    const std::string exe = fileContents(folder / "krallo.exe");
    EXPECT_EQ(symbolTable(exe), std::make_pair(std::uint32_t{0}, std::uint32_t{0})) << "not stripped";
    for (const std::string& text : {std::string("ProductVersion"), std::string(KRALLO_VERSION)}) {
        EXPECT_NE(exe.find(utf16(text)), std::string::npos) << text << " not in the version resource";
    }
    EXPECT_EQ(fileContents(folder / "LICENSE"), fileContents(fs::path(KRALLO_SOURCE_DIR) / "LICENSE"));
    EXPECT_NE(fileContents(folder / "README.txt").find("krallo.exe"), std::string::npos);

    ASSERT_TRUE(Wine::preparePrefix());
    Wine::stopServer();
    ProgramProcess game(Wine::command((folder / "krallo.exe").string(), folder.string()), folder.string(),
                        Wine::environment());
    XDisplay display;
    const auto window = display.findWindow("Krallo", 90s);
    ASSERT_TRUE(window) << "no window";
    // The backdrop is drawn: the pictures beside the program were found.
    EXPECT_TRUE(drawsItsBackdrop(display, *window, 30s)) << "the window stays dark";
    display.requestClose(*window);
    EXPECT_EQ(game.waitForExit(60s), 0);
    Wine::stopServer();
}

#endif

}  // namespace
