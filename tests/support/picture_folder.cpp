#include "support/picture_folder.h"

#include <cstdlib>
#include <stdexcept>

PictureFolder::PictureFolder() : previous(std::filesystem::current_path())
{
    std::string pattern = (std::filesystem::temp_directory_path() / "krallo-pictures-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    folder = pattern;
    std::filesystem::current_path(folder);
}

PictureFolder::~PictureFolder()
{
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(folder, ignored);
}

void PictureFolder::save(const std::string& name, const Pixels& picture) const
{
    if (!writeBmp((folder / name).string(), picture)) {
        throw std::runtime_error("cannot write " + name);
    }
}

void PictureFolder::copyGamePicture(const std::string& name) const
{
    std::filesystem::copy_file(std::filesystem::path(KRALLO_DATA_DIR) / name, folder / name,
                               std::filesystem::copy_options::overwrite_existing);
}
