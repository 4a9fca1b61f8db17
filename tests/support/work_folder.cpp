/*
 * Makes a randomly named folder under the system's temporary directory and deletes it, contents
 * included, with the object.
 */
#include "support/work_folder.h"

#include <random>
#include <string>

WorkFolder::WorkFolder()
{
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name is already taken, so another is drawn; other
    // failures throw.
    do {
        folder = base / ("krallo-test-" + std::to_string(seed()));
    } while (!std::filesystem::create_directory(folder));
}

WorkFolder::~WorkFolder()
{
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void WorkFolder::addPictures() const
{
    for (const auto& entry : std::filesystem::directory_iterator(KRALLO_DATA_DIR)) {
        if (entry.path().extension() == ".bmp") {
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
}
