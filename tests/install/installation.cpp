/*
 * Runs shell commands with their output captured, uses that to install this build into a temporary
 * prefix, and lists the files expected there and in the .deb. Paths put into a command line go
 * through shellQuoted first. The .deb's list is derived from the install's, so a file added to
 * installedFiles() is expected in both.
 */
#include "install/installation.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

CommandResult runCaptured(const std::string& commandLine)
{
    // Each call captures into a folder of its own, so both files must be read before the function
    // returns.
    const WorkFolder capture;
    const std::filesystem::path out = capture.path() / "out";
    const std::filesystem::path err = capture.path() / "err";
    // The parentheses make the redirections cover the whole command line, including every part of
    // a pipe or an && chain. With /dev/null as input, a command that reads gets end of file
    // instead of waiting.
    const std::string line = "(" + commandLine + ") >" + shellQuoted(out.string()) + " 2>" +
                             shellQuoted(err.string()) + " </dev/null";
    const int raw = std::system(line.c_str());
    CommandResult result;
    // system() returns a wait status, not the exit code: on Linux an exit with 3 arrives as 768,
    // and WEXITSTATUS turns it back into 3.
    if (raw != -1 && WIFEXITED(raw)) {
        result.status = WEXITSTATUS(raw);
    }
    result.output = fileContents(out);
    result.errors = fileContents(err);
    return result;
}

std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped
        // quote and opens it again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string fileContents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream stream(text);
    // Empty lines in between are kept, but a final line feed adds none: "a\n\nb\n" gives "a", ""
    // and "b".
    for (std::string line; std::getline(stream, line);) {
        result.push_back(line);
    }
    return result;
}

Installation::Installation()
{
    const CommandResult install =
        runCaptured(shellQuoted(KRALLO_CMAKE_COMMAND) + " --install " +
                    shellQuoted(KRALLO_BINARY_DIR) + " --prefix " + shellQuoted(prefix().string()));
    // A failed install is kept as text instead of thrown, so users of the object have to look at
    // failure() before relying on the prefix.
    if (install.status != 0) {
        problem = "cmake --install failed (" + std::to_string(install.status) + "):\n" +
                  install.output + install.errors;
    }
}

const std::vector<std::string> pictureNames = {"bgwinter.bmp", "font.bmp", "gameboard-rgb.bmp",
                                               "gameboard-alpha.bmp", "o_x.bmp"};

const char* const picturesDir = "share/games/krallo";

const bool installsPackageDocs = KRALLO_INSTALL_PACKAGE_DOCS;

std::set<std::string> installedFiles()
{
    std::set<std::string> files = {
        "games/krallo",
        "lib/games/krallo/krallo",
        "share/applications/krallo.desktop",
        "share/metainfo/org.example.krallo.metainfo.xml",
        "share/man/man6/krallo.6.gz",
        "share/doc/krallo/README.md",
    };
    if (installsPackageDocs) {
        files.insert("share/doc/krallo/changelog.gz");
        files.insert("share/doc/krallo/copyright");
    }
    for (const std::string& name : pictureNames) {
        files.insert(std::string(picturesDir) + "/" + name);
    }
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        files.insert("share/icons/hicolor/" + side + "x" + side + "/apps/krallo.png");
    }
    return files;
}

std::set<std::string> debianPackageFiles()
{
    std::set<std::string> files;
    for (const std::string& file : installedFiles()) {
        // The README becomes usr/share/doc/krallo/README.md.gz; the comparison needs the exact
        // spelling used in installedFiles().
        files.insert("usr/" + file + (file == "share/doc/krallo/README.md" ? ".gz" : ""));
    }
    return files;
}
