// The Debian source package as an archive takes it: built in a clean Debian 12 root (the
// CleanRoot.Build step before these tests), its source package, .deb and .changes judged by
// lintian, and the .deb by piuparts, which installs, purges, reinstalls and upgrades to it from
// the 0.1.0 package in a root of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "install/installation.h"

namespace fs = std::filesystem;

namespace {

fs::path built(const std::string& name)
{
    return fs::path(KRALLO_CLEAN_ROOT_DIR) / "build" / name;
}

const std::string deb = "krallo_" KRALLO_VERSION "_amd64.deb";

TEST(CleanRoot, LintianFindsNoErrorOrWarningInTheSourcePackageTheDebOrTheChanges)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "the clean root is made as root only";
    }
    const fs::path changes = built("krallo_" KRALLO_VERSION "_amd64.changes");
    ASSERT_TRUE(fs::is_regular_file(changes)) << changes;
    std::string files;
    for (const std::string& name : {std::string("krallo_" KRALLO_VERSION ".dsc"), deb}) {
        ASSERT_TRUE(fs::is_regular_file(built(name))) << name;
        files += " " + shellQuoted(built(name).string());
    }
    // Pedantic and informational tags are shown, and listed in the output; only errors and
    // warnings fail.
    const CommandResult lintian = runCaptured("lintian --pedantic --info --display-experimental --fail-on error,warning" +
                                              files + " " + shellQuoted(changes.string()));
    std::cout << lintian.output;
    EXPECT_EQ(lintian.status, 0) << lintian.output << lintian.errors;
    for (const char* level : {"E: ", "W: "}) {
        EXPECT_EQ(lintian.output.find(level), std::string::npos) << lintian.output;
    }
}

TEST(CleanRoot, PiupartsInstallsPurgesReinstallsAndUpgradesFromThePreviousPackage)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "the clean root is made as root only, and piuparts needs root";
    }
    ASSERT_TRUE(fs::is_regular_file(built(deb))) << built(deb);
    // The 0.1.0 package is built from the git history; a tree without it tests all but the upgrade.
    const fs::path previous =
        fs::path(KRALLO_RELEASE_DIR) / "previous" / "packages" / "krallo_0.1.0_amd64.deb";
    const bool upgrade = fs::is_regular_file(previous);
    const CommandResult piuparts =
        runCaptured("bash " + shellQuoted(KRALLO_SOURCE_DIR "/tests/install/piuparts-check.sh") + " " +
                    shellQuoted((fs::path(KRALLO_CLEAN_ROOT_DIR) / "piuparts").string()) + " " +
                    shellQuoted(built(deb).string()) + (upgrade ? " " + shellQuoted(previous.string()) : ""));
    std::cout << piuparts.output;
    ASSERT_EQ(piuparts.status, 0) << piuparts.output << piuparts.errors;
    EXPECT_NE(piuparts.output.find("PASS: Installation and purging test."), std::string::npos) << piuparts.output;
    if (!upgrade) {
        GTEST_SKIP() << "no 0.1.0 package to upgrade from, without the git history";
    }
    EXPECT_NE(piuparts.output.find("PASS: Installation, upgrade and purging tests."), std::string::npos)
        << piuparts.output;
}

}  // namespace
