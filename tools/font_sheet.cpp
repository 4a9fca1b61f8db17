#include "pictures.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_BITMAP_H

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int cellSize = 64;
constexpr int cellsPerRow = 8;

// The game draws only pixel columns 5 to 44 and rows 1 to 62 of a cell. The glyph stays a few
// pixels inside that band so that linear filtering never reaches into it from a neighbour,
// and the band's top-left corner stays black for the HUD panels, which take that texel.
constexpr float innerLeft = 8.0f;
constexpr float innerRight = 42.0f;
constexpr float innerTop = 4.0f;
constexpr float innerBottom = 60.0f;
constexpr float bandCentreX = 25.0f;

// Capital height and baseline in cell pixels (from the cell's top). The screens stretch the
// band wider than it is high, so the glyphs are drawn narrower than the font designs them.
constexpr float capHeight = 46.0f;
constexpr float baseline = 54.0f;
constexpr float squeeze = 0.78f;

struct Mapped {
    char character;
    int cell;
};

constexpr std::array<Mapped, 45> mappedCharacters()
{
    std::array<Mapped, 45> mapped{};
    std::size_t n = 0;
    for (char c = 'A'; c <= 'Z'; ++c) {
        mapped[n] = {c, static_cast<int>(n)};
        ++n;
    }
    constexpr char symbols[] = "@.:/-|";
    for (std::size_t i = 0; i < 6; ++i) {
        mapped[n++] = {symbols[i], 26 + static_cast<int>(i)};
    }
    for (int d = 0; d < 10; ++d) {
        mapped[n++] = {static_cast<char>('0' + d), 32 + d};
    }
    mapped[n++] = {',', 42};
    mapped[n++] = {'(', 43};
    mapped[n++] = {')', 44};
    return mapped;
}

class FreeTypeFace {
public:
    FreeTypeFace(const std::string& fontFile, std::string& error)
    {
        if (FT_Init_FreeType(&library) != 0) {
            error = "cannot start FreeType";
            library = nullptr;
            return;
        }
        if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
            error = "cannot open the font " + fontFile;
            face = nullptr;
        }
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
    ~FreeTypeFace()
    {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// Loads a glyph's outline in font units; false when the font lacks it.
bool loadOutline(FT_Face face, char c, FT_BBox& box)
{
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(static_cast<unsigned char>(c)));
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return false;
    }
    FT_Outline_Get_BBox(&face->glyph->outline, &box);
    return true;
}

// Maps the loaded outline into cell pixels (26.6 fixed point, y up from the cell's bottom) and
// renders its coverage into `coverage`, rows top first.
bool renderLoaded(FT_Library library, FT_Face face, const FT_BBox& box, float unitsPerCap,
                  std::vector<std::uint8_t>& coverage)
{
    const float unitWidth = static_cast<float>(box.xMax - box.xMin);
    const float unitHeight = static_cast<float>(box.yMax - box.yMin);
    const float scale = capHeight / unitsPerCap;
    const float scaleX = std::min(scale * squeeze, (innerRight - innerLeft) / std::max(unitWidth, 1.0f));
    const float scaleY = std::min(scale, (innerBottom - innerTop) / std::max(unitHeight, 1.0f));

    // Vertical place: on the baseline, moved only as far as needed to stay inside.
    float top = baseline - static_cast<float>(box.yMax) * scaleY;
    float bottom = baseline - static_cast<float>(box.yMin) * scaleY;
    float shift = 0.0f;
    if (top < innerTop) {
        shift = innerTop - top;
    } else if (bottom > innerBottom) {
        shift = innerBottom - bottom;
    }
    const float originY = static_cast<float>(cellSize) - (baseline + shift);
    const float originX = bandCentreX - (static_cast<float>(box.xMin) + unitWidth * 0.5f) * scaleX;

    FT_Outline& outline = face->glyph->outline;
    for (int i = 0; i < outline.n_points; ++i) {
        FT_Vector& p = outline.points[i];
        const float x = originX + static_cast<float>(p.x) * scaleX;
        const float y = originY + static_cast<float>(p.y) * scaleY;
        p.x = static_cast<FT_Pos>(std::lround(x * 64.0f));
        p.y = static_cast<FT_Pos>(std::lround(y * 64.0f));
    }

    coverage.assign(cellSize * cellSize, 0);
    FT_Bitmap bitmap;
    FT_Bitmap_Init(&bitmap);
    bitmap.rows = cellSize;
    bitmap.width = cellSize;
    bitmap.pitch = cellSize;
    bitmap.buffer = coverage.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    return FT_Outline_Get_Bitmap(library, &outline, &bitmap) == 0;
}

}  // namespace

Canvas makeFontSheet(const std::string& fontFile, std::string& error)
{
    FreeTypeFace font(fontFile, error);
    if (font.face == nullptr) {
        return Canvas(0, 0);
    }
    FT_BBox capital{};
    if (!loadOutline(font.face, 'H', capital)) {
        error = "the font has no capital H";
        return Canvas(0, 0);
    }
    const auto unitsPerCap = static_cast<float>(capital.yMax);

    Canvas sheet(cellSize * cellsPerRow, cellSize * cellsPerRow);
    std::vector<std::uint8_t> coverage;
    for (const Mapped& m : mappedCharacters()) {
        FT_BBox box{};
        if (!loadOutline(font.face, m.character, box) ||
            !renderLoaded(font.library, font.face, box, unitsPerCap, coverage)) {
            error = std::string("the font cannot draw '") + m.character + "'";
            return Canvas(0, 0);
        }
        const int left = (m.cell % cellsPerRow) * cellSize;
        const int top = (m.cell / cellsPerRow) * cellSize;
        for (int y = 0; y < cellSize; ++y) {
            for (int x = 0; x < cellSize; ++x) {
                const float v = static_cast<float>(coverage[static_cast<std::size_t>(y * cellSize + x)]) / 255.0f;
                sheet.at(left + x, top + y) = {v, v, v};
            }
        }
    }
    return sheet;
}
