#include "bmp_writer.h"
#include "pictures.h"

#include <filesystem>
#include <iostream>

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: krallo-pictures OUTPUT_FOLDER [FONT.ttf]\n"
                     "Draws bgwinter.bmp, font.bmp, gameboard-rgb.bmp, gameboard-alpha.bmp and o_x.bmp.\n"
                     "The font defaults to "
                  << defaultFont << ".\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);

    std::string error;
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
