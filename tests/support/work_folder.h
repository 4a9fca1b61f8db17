#pragma once

#include <filesystem>

// A fresh temporary folder that is removed with the object. The program's tests start the
// game in one, with the pictures copied in, as its working directory.
class WorkFolder {
public:
    WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    ~WorkFolder();

    const std::filesystem::path& path() const { return folder; }
    // Copies the game's five pictures in.
    void addPictures() const;

private:
    std::filesystem::path folder;
};
