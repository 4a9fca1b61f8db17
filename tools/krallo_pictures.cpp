/*
 * Runs the command line in one of two modes: it draws the game's pictures as bitmaps, or the icon
 * in a range of sizes. Drawing is left to the make functions; the code here names the files, saves
 * them and reports results to standard output and failures to standard error. Both modes stop at
 * the first file that fails. The exit code is 0 for success, 1 for a failed font or file and 2 for
 * wrong arguments.
 */
#include "bmp_writer.h"
#include "ico_writer.h"
#include "icon.h"
#include "pictures.h"
#include "png_writer.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

namespace {

constexpr const char* defaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool save(const std::filesystem::path& folder, const char* name, const Canvas& canvas, std::uint32_t ditherSeed)
{
    const std::filesystem::path file = folder / name;
    if (!writeBmp(file.string(), canvas.width(), canvas.height(), canvas.toBytes(ditherSeed))) {
        std::cerr << "krallo-pictures: cannot write " << file.string() << '\n';
        return false;
    }
    std::cout << file.string() << ": " << canvas.width() << " x " << canvas.height() << '\n';
    return true;
}

bool saveBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    // A file that cannot be opened leaves the stream failed and the write does nothing, so the one
    // test below covers both steps.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "krallo-pictures: cannot write " << file.string() << '\n';
        return false;
    }
    std::cout << file.string() << ": " << bytes.size() << " bytes\n";
    return true;
}

// The icon at the sizes of the desktop's icon theme and of the web page's manifest (192 and 512)
// as PNGs, and the Windows icon.
int writeIcons(const std::filesystem::path& folder)
{
    std::error_code ignored;
    // With an error code this call does not throw on a file system error; a folder that is really
    // absent shows up as a failed save.
    std::filesystem::create_directories(folder, ignored);
    std::vector<IconImage> icoImages;
    for (const int size : {16, 32, 48, 64, 128, 192, 256, 512}) {
        const std::vector<std::uint8_t> rgba = makeIcon(size);
        const std::string name = "krallo-" + std::to_string(size) + ".png";
        if (!saveBytes(folder / name, pngBytes(size, size, rgba))) {
            return 1;
        }
        // Five sizes go into the .ico: 16, 32, 48, 64 and 256. A side is one byte there, with 0
        // for 256, so 512 would not fit.
        if (size != 128 && size != 192 && size != 512) {
            icoImages.push_back({size, rgba});
        }
    }
    return saveBytes(folder / "krallo.ico", icoBytes(icoImages)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Tested first, since an argc of 3 also fits the other mode, which would take --icons as the
    // folder.
    if (argc == 3 && std::string_view(argv[1]) == "--icons") {
        return writeIcons(argv[2]);
    }
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: krallo-pictures OUTPUT_FOLDER [FONT.ttf]\n"
                     "       krallo-pictures --icons OUTPUT_FOLDER\n"
                     "Draws bgwinter.bmp, font.bmp, gameboard-rgb.bmp, gameboard-alpha.bmp and o_x.bmp;\n"
                     "with --icons, the program's icon as krallo-SIZE.png and krallo.ico.\n"
                     "The font defaults to "
                  << defaultFont << ".\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);

    std::string error;
    // Made before anything is saved, so a font that fails leaves the pictures already in the
    // folder untouched.
    const Canvas font = makeFontSheet(argc == 3 ? argv[2] : defaultFont, error);
    if (font.width() == 0) {
        std::cerr << "krallo-pictures: " << error << '\n';
        return 1;
    }

    // The font, the marks and the alpha picture are written without dither: their black must
    // stay exactly black and their greys exact.
    const bool saved = save(folder, "bgwinter.bmp", makeBackdrop(), 0x5EED0001u) &&
                       save(folder, "font.bmp", font, 0) &&
                       save(folder, "gameboard-rgb.bmp", makeBoard(256), 0x5EED0002u) &&
                       save(folder, "gameboard-alpha.bmp", makeBoardAlpha(256), 0) &&
                       save(folder, "o_x.bmp", makeMarks(128), 0);
    return saved ? 0 : 1;
}
