#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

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
