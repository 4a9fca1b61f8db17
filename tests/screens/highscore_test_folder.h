#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#ifdef __linux__
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// A fresh, empty folder that is the working directory for the lifetime of the object; the old
// working directory comes back and the folder goes when it ends.
class HighscoreTestFolder {
public:
    HighscoreTestFolder() : previous(std::filesystem::current_path())
    {
        std::random_device seed;
        do {
            path = std::filesystem::temp_directory_path() /
                   ("krallo-highscores-" + std::to_string(seed()));
        } while (!std::filesystem::create_directory(path));
        std::filesystem::current_path(path);
    }

    HighscoreTestFolder(const HighscoreTestFolder&) = delete;
    HighscoreTestFolder& operator=(const HighscoreTestFolder&) = delete;

    ~HighscoreTestFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }

    const std::filesystem::path& folder() const { return path; }

    // The names of everything in the folder.
    std::set<std::string> contents() const
    {
        std::set<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(path)) {
            names.insert(item.path().filename().string());
        }
        return names;
    }

private:
    std::filesystem::path previous;
    std::filesystem::path path;
};

inline const char* const highscoreFile = "highscores.krl";

inline void writeBytes(const std::string& name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#ifdef __linux__

// Exit codes of a child that ran a save or a load.
inline constexpr int childFailed = 0;
inline constexpr int childSucceeded = 1;
inline constexpr int childSetupFailed = 2;

// Runs `body` in a forked child, so that limits and identities stay there, and returns its exit
// status (-1 when it did not exit by itself). A child that has not ended after `bound` seconds
// is stopped by the alarm: a read that never returns fails the test instead of hanging it.
template <typename Body>
int inChild(Body body, unsigned bound = 30)
{
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(bound);
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The player's identity for tests that need permissions to hold: permissions do not hold for
// root, so a root test process saves as nobody.
inline constexpr uid_t player = 65534;

inline bool becomePlayer()
{
    return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setresgid(player, player, player) == 0 &&
                              setresuid(player, player, player) == 0);
}

// Gives a file or folder to the player, where the test process may.
inline void giveToPlayer(const std::filesystem::path& path)
{
    if (geteuid() == 0) {
        [[maybe_unused]] const int ignored = lchown(path.c_str(), player, static_cast<gid_t>(player));
    }
}

#endif
