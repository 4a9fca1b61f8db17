#pragma once

#include <filesystem>
#include <string>

#include "support/pixels.h"

// A fresh temporary folder that is the working directory while the object lives: the game reads
// its pictures from the working directory. Removed again, with all it holds, at the end.
class PictureFolder {
public:
    PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;
    ~PictureFolder();

    const std::filesystem::path& path() const { return folder; }
    // Writes `picture` as the BMP file `name` in the folder.
    void save(const std::string& name, const Pixels& picture) const;
    // Copies the game's own picture `name` from the data folder of the source tree.
    void copyGamePicture(const std::string& name) const;

private:
    std::filesystem::path previous;
    std::filesystem::path folder;
};
