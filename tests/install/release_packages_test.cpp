// The release packages as the distributions judge them: what the .deb holds, lintian and
// hardening-check on it, the same bytes from a second build of the same commit in another folder, and an apt
// upgrade from the 0.1.0 package in a root of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "install/archive_members.h"
#include "install/game_run.h"
#include "install/installation.h"
#include "support/work_folder.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The packages in a release build's packages folder, by name.
std::vector<fs::path> packagesIn(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder / "packages", error)) {
        if (entry.is_regular_file()) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

fs::path releaseFolder(const std::string& name)
{
    return fs::path(KRALLO_RELEASE_DIR) / name;
}

fs::path theDeb()
{
    return releaseFolder("first") / "packages" / ("krallo_" KRALLO_VERSION "_amd64.deb");
}

std::string sha256(const fs::path& file)
{
    const CommandResult sum = runCaptured("sha256sum " + shellQuoted(file.string()));
    return sum.output.substr(0, 64);
}

// Builds the packages of this tree again in `folder` and compares each with its first copy;
// prints both copies' checksums side by side.
void expectTheSameBytes(const std::string& kind, const std::vector<fs::path>& firstCopies, const fs::path& folder)
{
    const CommandResult build = runCaptured("bash " + shellQuoted(KRALLO_SOURCE_DIR "/tests/install/release-build.sh") +
                                            " " + kind + " " + shellQuoted(KRALLO_SOURCE_DIR) + " " +
                                            shellQuoted(folder.string()));
    ASSERT_EQ(build.status, 0) << build.output << build.errors;
    ASSERT_FALSE(firstCopies.empty());
    for (const fs::path& first : firstCopies) {
        SCOPED_TRACE(first.filename().string());
        const fs::path second = folder / "packages" / first.filename();
        ASSERT_TRUE(fs::is_regular_file(second)) << second;
        std::cout << sha256(first) << "  " << sha256(second) << "  " << first.filename().string() << " ("
                  << fs::file_size(first) << " bytes)\n";
        EXPECT_EQ(packageDifferences(first, second), "");
    }
}

std::string debMember(const std::string& path)
{
    const CommandResult member = runCaptured("dpkg-deb --fsys-tarfile " + shellQuoted(theDeb().string()) +
                                             " | tar -xOf - ./" + path);
    EXPECT_EQ(member.status, 0) << path << ": " << member.errors;
    return member.output;
}

TEST(LinuxRelease, TheDebHoldsTheGameBelowUsrWithItsSourcePackagesDocsAndOneSdlDependency)
{
    const CommandResult contents = runCaptured("dpkg-deb --contents " + shellQuoted(theDeb().string()));
    ASSERT_EQ(contents.status, 0) << contents.errors;
    std::set<std::string> files;
    for (const std::string& line : lines(contents.output)) {
        // "-rw-r--r-- root/root  291 2026-01-01 00:00 ./usr/share/..."
        if (line.front() != 'd') {
            files.insert(line.substr(line.find(" ./") + 3));
        }
    }
    EXPECT_EQ(files, debianPackageFiles());

    const auto field = [&](const std::string& name) {
        const CommandResult value = runCaptured("dpkg-deb --field " + shellQuoted(theDeb().string()) + " " + name);
        EXPECT_EQ(value.status, 0) << value.errors;
        return value.output;
    };
    EXPECT_EQ(field("Package"), "krallo\n");
    EXPECT_EQ(field("Version"), KRALLO_VERSION "\n");
    EXPECT_EQ(field("Section"), "games\n");
    // Each dependency once, SDL's with the version that the program was linked against.
    const std::string depends = field("Depends");
    std::multiset<std::string> names;
    std::istringstream list(depends.substr(0, depends.size() - 1));
    for (std::string entry; std::getline(list, entry, ',');) {
        entry.erase(0, entry.find_first_not_of(' '));
        names.insert(entry.substr(0, entry.find(' ')));
    }
    for (const char* package : {"libgl1", "libsdl2-2.0-0", "libc6", "libstdc++6"}) {
        EXPECT_EQ(names.count(package), 1u) << package << " in " << depends;
    }

    // The copyright and the changelog are the source package's.
    EXPECT_EQ(debMember("usr/share/doc/krallo/copyright"),
              fileContents(fs::path(KRALLO_SOURCE_DIR) / "debian/copyright"));
    const CommandResult changelog = runCaptured("dpkg-deb --fsys-tarfile " + shellQuoted(theDeb().string()) +
                                                " | tar -xOf - ./usr/share/doc/krallo/changelog.gz | gzip -dc");
    EXPECT_EQ(changelog.output, fileContents(fs::path(KRALLO_SOURCE_DIR) / "debian/changelog"));
}

TEST(LinuxRelease, TheDebPassesLintian)
{
    const CommandResult lintian =
        runCaptured("lintian --pedantic --info --display-experimental --fail-on error,warning " +
                    shellQuoted(theDeb().string()));
    std::cout << lintian.output;
    EXPECT_EQ(lintian.status, 0) << lintian.output << lintian.errors;
    for (const char* level : {"E: ", "W: "}) {
        EXPECT_EQ(lintian.output.find(level), std::string::npos) << lintian.output;
    }
}

TEST(LinuxRelease, TheProgramIsHardenedAsDebianBuildsItsOwn)
{
    const WorkFolder unpacked;
    const CommandResult unpack = runCaptured("dpkg-deb -x " + shellQuoted(theDeb().string()) + " " +
                                             shellQuoted(unpacked.path().string()));
    ASSERT_EQ(unpack.status, 0) << unpack.errors;
    // PIE, stack protector, fortified functions, read-only relocations, immediate binding. Not
    // the control-flow marks: Debian 12's start files carry none, so no program linked with
    // them has them.
    const CommandResult check = runCaptured("hardening-check --nocfprotection " +
                                            shellQuoted((unpacked.path() / "usr/lib/games/krallo/krallo").string()));
    std::cout << check.output;
    EXPECT_EQ(check.status, 0) << check.output << check.errors;
    for (const char* line : {"Position Independent Executable: yes", "Stack protected: yes",
                             "Fortify Source functions: yes", "Read-only relocations: yes", "Immediate binding: yes"}) {
        EXPECT_NE(check.output.find(line), std::string::npos) << line;
    }
}

TEST(ReproducibleBuilds, TheLinuxPackagesBuiltAgainElsewhereHaveTheSameBytes)
{
    expectTheSameBytes("linux", packagesIn(releaseFolder("first")), releaseFolder("second"));
}

#ifdef KRALLO_HAVE_WINDOWS_EXE

TEST(ReproducibleBuilds, TheWindowsPackagesBuiltAgainElsewhereHaveTheSameBytes)
{
    // The first copies: the zip the package tests look into, the installer they install.
    const fs::path zip = fs::path(KRALLO_PACKAGES_DIR) / "windows" / ("krallo-" KRALLO_VERSION "-win64.zip");
    const fs::path installer = fs::path(KRALLO_WINDOWS_INSTALLER);
    expectTheSameBytes("windows", {zip, installer}, releaseFolder("windows-second"));
}

#endif

// apt with its own root: the dpkg database starts as a copy of this machine's, so that the
// package's dependencies count as installed; dpkg unpacks below the root and runs no scripts
// there (the package has none).
class OwnRoot {
public:
    OwnRoot()
    {
        for (const char* dir : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers",
                                "var/cache/apt/archives/partial", "var/lib/apt/lists/partial",
                                "etc/apt/apt.conf.d", "etc/apt/preferences.d", "var/log/apt"}) {
            fs::create_directories(root() / dir);
        }
        fs::copy_file("/var/lib/dpkg/status", root() / "var/lib/dpkg/status");
        std::ofstream(root() / "var/lib/dpkg/available");
        std::ofstream(root() / "etc/apt/sources.list");
        // Empty file lists for the packages copied, which dpkg would miss one by one.
        runCaptured("dpkg-query -W -f='${binary:Package}\\n' | while read -r p; do : >" +
                    shellQuoted((root() / "var/lib/dpkg/info").string()) + "/\"$p\".list; done");
    }

    const fs::path& root() const { return folder.path(); }

    CommandResult aptInstall(const fs::path& deb) const
    {
        const std::string r = root().string();
        return runCaptured("apt-get -y -o Dir=" + shellQuoted(r) + " -o Dir::State::status=" +
                           shellQuoted(r + "/var/lib/dpkg/status") + " -o DPkg::Options::=--root=" + shellQuoted(r) +
                           " -o DPkg::Options::=--log=" + shellQuoted(r + "/var/log/dpkg.log") + " install " +
                           shellQuoted(deb.string()));
    }

    // The files and links below usr/.
    std::set<std::string> files() const
    {
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(root() / "usr")) {
            if (!entry.is_directory()) {
                found.insert(entry.path().lexically_relative(root()).generic_string());
            }
        }
        return found;
    }

private:
    WorkFolder folder;
};

TEST(DebianUpgrade, FromThePreviousPackageKeepsTheScoresAndLeavesNoOldFile)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "dpkg unpacks as root only, even below a root of its own";
    }
    const fs::path previous = releaseFolder("previous") / "packages" / "krallo_0.1.0_amd64.deb";
    ASSERT_TRUE(fs::is_regular_file(previous)) << previous;
    const OwnRoot system;
    const CommandResult first = system.aptInstall(previous);
    ASSERT_EQ(first.status, 0) << first.output << first.errors;
    ASSERT_TRUE(fs::is_regular_file(system.root() / "usr/bin/krallo"));

    // The old game keeps a score in the player's folder.
    const WorkFolder home;
    const fs::path scores = home.path() / ".local/share/krallo/highscores.krl";
    const std::vector<std::string> user = {"HOME=" + home.path().string(),
                                           "XDG_DATA_HOME=" + (home.path() / ".local/share").string()};
    {
        GameRun old({(system.root() / "usr/bin/krallo").string()}, home.path().string(), user);
        ASSERT_TRUE(old.ready()) << "the old game shows no window";
        ASSERT_TRUE(old.showsTheMenu());
        ASSERT_TRUE(old.playAScore("zoe", scores));
        EXPECT_EQ(old.close(), 0);
    }
    const std::string kept = fileContents(scores);
    ASSERT_EQ(kept, "ZOE;0\r\n");

    const CommandResult upgrade = system.aptInstall(theDeb());
    ASSERT_EQ(upgrade.status, 0) << upgrade.output << upgrade.errors;
    EXPECT_NE(upgrade.output.find("Unpacking krallo (" KRALLO_VERSION ") over (0.1.0)"), std::string::npos)
        << upgrade.output;
    EXPECT_EQ(system.files(), debianPackageFiles()) << "files of the old layout left behind, or new ones missing";
    for (const char* gone : {"usr/bin", "usr/libexec", "usr/share/krallo"}) {
        EXPECT_FALSE(fs::exists(system.root() / gone)) << gone;
    }

    GameRun upgraded({(system.root() / "usr/games/krallo").string()}, home.path().string(), user);
    ASSERT_TRUE(upgraded.ready()) << "the new game shows no window";
    ASSERT_TRUE(upgraded.showsTheMenu());
    EXPECT_TRUE(upgraded.showsTheScoreList()) << "the old score is not in the list";
    EXPECT_EQ(upgraded.close(), 0);
    EXPECT_EQ(fileContents(scores), kept);
}

}  // namespace
