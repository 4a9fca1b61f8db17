/*
 * Moves the whole process into a work folder and back again.
 */
#include "support/picture_folder.h"

#include <stdexcept>

PictureFolder::PictureFolder() : previous(std::filesystem::current_path())
{
    std::filesystem::current_path(work.path());
}

PictureFolder::~PictureFolder()
{
    std::error_code ignored;
    // This runs before the members are destroyed, so the process has left the folder when work
    // goes; the error code keeps the destructor from throwing.
    std::filesystem::current_path(previous, ignored);
}

void PictureFolder::save(const std::string& name, const Pixels& picture) const
{
    if (!writeBmp((work.path() / name).string(), picture)) {
        throw std::runtime_error("cannot write " + name);
    }
}
