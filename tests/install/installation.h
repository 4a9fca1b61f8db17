#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/work_folder.h"

// What a command printed, and how it ended.
struct CommandResult {
    int status = -1;  // the exit status, 0 to 255; -1 when it could not be run or was killed
    std::string output;
    std::string errors;
};

// Runs a command line through the shell, collecting its standard output and error apart.
CommandResult runCaptured(const std::string& commandLine);
// `text` as one word of a shell command line.
std::string shellQuoted(const std::string& text);
std::string fileContents(const std::filesystem::path& path);
// The lines of `text`, without their line feeds.
std::vector<std::string> lines(const std::string& text);

// The five pictures that the game reads from its working folder.
extern const std::vector<std::string> pictureNames;
// Where the pictures are installed below the prefix.
extern const char* const picturesDir;
// Whether this build installs the copyright and the changelog itself (not when the Debian
// package's debhelper installs its own).
extern const bool installsPackageDocs;
// The files below the prefix that an install and the Linux packages hold.
std::set<std::string> installedFiles();
// The files below usr/ of the .deb: those of an install, the README compressed by debhelper.
std::set<std::string> debianPackageFiles();

// This build installed with `cmake --install` into a fresh prefix, removed with the object.
class Installation {
public:
    Installation();

    // Empty when the install succeeded, else what cmake said.
    const std::string& failure() const { return problem; }
    const std::filesystem::path& prefix() const { return folder.path(); }
    std::filesystem::path launcher() const { return prefix() / "games" / "krallo"; }

private:
    WorkFolder folder;
    std::string problem;
};
