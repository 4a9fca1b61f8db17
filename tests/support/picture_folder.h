#pragma once

#include <filesystem>
#include <string>

#include "support/pixels.h"
#include "support/work_folder.h"

// A fresh work folder that is the working directory while the object lives, for tests that load
// pictures in their own process: the game reads its pictures from the working directory.
class PictureFolder {
public:
    PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;
    // Back to the previous working directory; the folder goes with all it holds.
    ~PictureFolder();

    const std::filesystem::path& path() const { return work.path(); }
    // Writes `picture` as the BMP file `name` in the folder.
    void save(const std::string& name, const Pixels& picture) const;
    // Copies the game's own five pictures in.
    void addGamePictures() const { work.addPictures(); }

private:
    std::filesystem::path previous;
    WorkFolder work;
};
