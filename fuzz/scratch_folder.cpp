/*
 * Moves the process into a new, randomly named folder, whose path stays in `scratch` for the exit
 * handler that deletes it, and writes input files there, aborting when one cannot be opened or
 * takes fewer bytes than given.
 */
#include "scratch_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path scratch;

void removeScratch()
{
    std::error_code ignored;
    // Some systems refuse to remove a working directory, so the process leaves it first.
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(scratch, ignored);
}

}  // namespace

void enterScratchFolder()
{
    if (!scratch.empty()) {
        return;
    }
    std::random_device seed;
    // create_directory gives false for a folder that already exists, so another number is drawn.
    do {
        scratch = fs::temp_directory_path() / ("krallo-fuzz-" + std::to_string(seed()));
    } while (!fs::create_directory(scratch));
    fs::current_path(scratch);
    std::atexit(removeScratch);
}

void writeWhole(const std::string& fileName, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (file == nullptr) {
        std::perror(fileName.c_str());
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, file) != size) {
        std::perror(fileName.c_str());
        std::abort();
    }
    std::fclose(file);
}
