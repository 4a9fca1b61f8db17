#include "resources/text_object.h"

#include <array>

#include "resources/drawing.h"
#include "screens/director.h"

namespace {

constexpr std::int32_t cellSize = 64;
constexpr std::int32_t cellsPerRow = 8;
// The part of a cell that is drawn, in pixels from the cell's top-left corner.
constexpr std::int32_t bandLeft = 5;
constexpr std::int32_t bandRight = 45;
constexpr std::int32_t bandTop = 1;
constexpr std::int32_t bandBottom = 63;

// The glyph index of every byte, -1 where the font has none.
constexpr std::array<std::int32_t, 256> makeGlyphTable()
{
    std::array<std::int32_t, 256> table{};
    for (std::int32_t& glyph : table) {
        glyph = -1;
    }
    for (std::size_t letter = 0; letter < 26; ++letter) {
        table['A' + letter] = static_cast<std::int32_t>(letter);
        table['a' + letter] = static_cast<std::int32_t>(letter);
    }
    table['@'] = 26;
    table['.'] = 27;
    table[':'] = 28;
    table['/'] = 29;
    table['-'] = 30;
    table['|'] = 31;
    for (std::size_t digit = 0; digit < 10; ++digit) {
        table['0' + digit] = 32 + static_cast<std::int32_t>(digit);
    }
    table[','] = 42;
    table['('] = 43;
    table[')'] = 44;
    table[' '] = 63;  // the last cell, which is black
    return table;
}

constexpr std::array<std::int32_t, 256> glyphTable = makeGlyphTable();

// A pixel position of the font picture as a texture coordinate. A missing font (size 0) draws
// plain quads, for which any coordinate will do.
float texel(std::int32_t pixel, std::int32_t extent)
{
    return extent > 0 ? static_cast<float>(pixel) / static_cast<float>(extent) : 0.0f;
}

}  // namespace

TextObject::TextObject(Director* source) : fontTexture(Drawing::fontTexture), director(source)
{
    for (std::size_t byte = 0; byte < glyphTable.size(); ++byte) {
        glyphs[byte] = glyphTable[byte];
    }
}

void TextObject::draw(std::string_view text, float x, float y, float width, float height)
{
    const std::size_t count = text.size();
    const float advance = count > 0 ? width / static_cast<float>(count) : 0.0f;
    glLoadIdentity();
    const Size font = director->textureSize(fontTexture);
    director->bindTexture(fontTexture);
    Drawing::beginBlend(Drawing::colourKeyed);
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t glyph = glyphs[static_cast<unsigned char>(text[i])];
        if (glyph < 0) {
            continue;  // its share of the box stays empty
        }
        const std::int32_t left = cellSize * (glyph % cellsPerRow);
        const std::int32_t top = cellSize * (glyph / cellsPerRow);
        const float s0 = texel(left + bandLeft, font.width);
        const float s1 = texel(left + bandRight, font.width);
        const float tTop = 1.0f - texel(top + bandTop, font.height);
        const float tBottom = 1.0f - texel(top + bandBottom, font.height);
        // From the index, not accumulated, so rounding does not add up along the string.
        const float x0 = x + static_cast<float>(i) * advance;
        const float x1 = x + static_cast<float>(i + 1) * advance;
        const float y1 = y + height;
        glTexCoord2f(s0, tBottom);
        glVertex2f(x0, y);
        glTexCoord2f(s1, tBottom);
        glVertex2f(x1, y);
        glTexCoord2f(s1, tTop);
        glVertex2f(x1, y1);
        glTexCoord2f(s0, tTop);
        glVertex2f(x0, y1);
    }
    glEnd();
    Drawing::endBlend();
}
