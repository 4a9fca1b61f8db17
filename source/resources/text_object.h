#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "resources/screen_space.h"

class Director;

// Draws text from the glyph grid of the font picture: 64-pixel cells, 8 to a row, of which a
// band 40 pixels wide and 62 high is drawn. Letters of either case share a cell. Built at the
// start of a drawing pass and dropped at its end.
class TextObject {
public:
    explicit TextObject(Director* director);
    TextObject(const TextObject&) = delete;
    TextObject& operator=(const TextObject&) = delete;
    virtual ~TextObject() = default;

    // Draws `text` into the box with lower-left corner (x, y), in the -1 to 1 space, sharing the
    // width equally among its bytes. A byte without a glyph leaves its share empty. Draws in the
    // current colour, with the colour-keyed blend, and leaves the font bound and blending off.
    void draw(std::string_view text, float x, float y, float width, float height);
    void draw(std::string_view text, const Rect& box)
    {
        draw(text, box.left, box.bottom, box.width(), box.height());
    }

private:
    std::int32_t glyphs[256];
    std::string fontTexture;
    Director* director;
};
