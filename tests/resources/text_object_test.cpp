#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "resources/opengl.h"
#include "resources/text_object.h"
#include "screens/director.h"
#include "support/gl_test_window.h"
#include "support/picture_folder.h"
#include "support/test_pictures.h"
#include "support/window_pixels.h"

namespace {

// The characters of the font's cells in glyph order; the space has the last cell, 63.
constexpr std::string_view glyphOrder = "ABCDEFGHIJKLMNOPQRSTUVWXYZ@.:/-|0123456789,()";
constexpr int spaceGlyph = 63;
const Rgb black{0, 0, 0};

// The coded font's cell that a drawn pixel shows, or -1.
int glyphShown(Rgb seen)
{
    for (int glyph = 0; glyph < 64; ++glyph) {
        if (isNear(seen, keyedOverBlack(glyphColour(glyph)), 3)) {
            return glyph;
        }
    }
    return -1;
}

class TextObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ready());
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void loadFont(const Pixels& font)
    {
        folder.save("font.bmp", font);
        director.loadResources();
        ASSERT_GT(director.textureSize("font.bmp").width, 0);
    }

    // Draws `text` in white across the middle band of the window and reads the result back.
    Pixels drawAcross(std::string_view text)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        TextObject textObject(&director);
        textObject.draw(text, -1.0f, -0.5f, 2.0f, 1.0f);
        return window.readPixels();
    }

    // The colour at the middle of share i of n across the window.
    static Rgb shareMiddle(const Pixels& pixels, int i, std::size_t n)
    {
        return pixels.at(static_cast<int>((2 * i + 1) * 800 / (2 * static_cast<int>(n))), 300);
    }

    GlTestWindow window;
    PictureFolder folder;
    Director director{nullptr};
};

TEST_F(TextObjectTest, EveryCharacterShowsItsCellInEitherCase)
{
    loadFont(codedFont());
    const std::string capitals = std::string(glyphOrder) + " ";
    std::string small = capitals;
    for (char& c : small) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (const std::string& text : {capitals, small}) {
        SCOPED_TRACE(text);
        const Pixels shown = drawAcross(text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            SCOPED_TRACE(std::string("character '") + text[i] + "'");
            const int expected = i < glyphOrder.size() ? static_cast<int>(i) : spaceGlyph;
            EXPECT_EQ(glyphShown(shareMiddle(shown, static_cast<int>(i), text.size())), expected);
        }
    }
}

TEST_F(TextObjectTest, CharactersWithoutAGlyphLeaveTheirShareEmpty)
{
    loadFont(codedFont());
    const std::string cases[] = {
        "A?B", "A\nB", "A\x80" "B", "A\xC4" "B", "A\xFF" "B", "A" + std::string(1, '\0') + "B",
        "A\"B", "A_B", "A!B", "A+B", "A#B", "A;B",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE("byte " + std::to_string(static_cast<unsigned char>(text[1])));
        const Pixels shown = drawAcross(text);
        EXPECT_EQ(glyphShown(shareMiddle(shown, 0, 3)), 0);
        EXPECT_EQ(shareMiddle(shown, 1, 3), black);
        EXPECT_EQ(glyphShown(shareMiddle(shown, 2, 3)), 1);
    }
}

// Each character gets width / n of the box, from x on, the full height from y up; nothing is
// drawn outside the box.
TEST_F(TextObjectTest, CharactersShareTheBoxEqually)
{
    loadFont(blockFont());
    struct Case {
        std::string text;
        float x;
        float y;
        float width;
        float height;
    };
    const Case cases[] = {
        {"ABCD", -0.8f, -0.5f, 1.6f, 0.5f},      // quads 0.4 wide
        {"ABCDEFGH", -0.8f, -0.5f, 1.6f, 0.5f},  // quads 0.2 wide
        {"A-B", 0.0f, 0.2f, 0.9f, 0.3f},
        {"?AB?", -1.0f, -1.0f, 2.0f, 2.0f},      // the outer shares stay empty
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        glClear(GL_COLOR_BUFFER_BIT);
        TextObject textObject(&director);
        textObject.draw(test.text, test.x, test.y, test.width, test.height);
        const Pixels shown = window.readPixels();

        // Which columns the quads should cover along a row through the box's middle.
        const float advance = test.width / static_cast<float>(test.text.size());
        std::vector<int> expected(800, 0);
        for (std::size_t i = 0; i < test.text.size(); ++i) {
            if (test.text[i] == '?') {
                continue;
            }
            const int from = pixelColumn(test.x + static_cast<float>(i) * advance);
            const int to = pixelColumn(test.x + static_cast<float>(i + 1) * advance);
            for (int column = from; column < to; ++column) {
                expected[static_cast<std::size_t>(column)] = 1;
            }
        }
        const int middleRow = pixelRow(test.y + test.height / 2.0f);
        const auto expectedAt = [&expected](int column) {
            return expected[static_cast<std::size_t>(column)];
        };
        int wrong = 0;
        for (int column = 0; column < 800; ++column) {
            const bool drawn = shown.at(column, middleRow) != black;
            const bool besideAnEdge = (column > 0 && expectedAt(column - 1) != expectedAt(column)) ||
                                      (column < 799 && expectedAt(column + 1) != expectedAt(column));
            if (drawn != (expectedAt(column) != 0) && !besideAnEdge) {
                ADD_FAILURE() << "column " << column << (drawn ? " drawn" : " empty");
                if (++wrong > 5) {
                    break;
                }
            }
        }
        // Vertically through the middle of the first drawn character.
        const std::size_t first = test.text.find_first_not_of('?');
        const int column = pixelColumn(test.x + (static_cast<float>(first) + 0.5f) * advance);
        const int top = pixelRow(test.y + test.height);
        const int bottom = pixelRow(test.y);
        for (int row = 0; row < 600; ++row) {
            if ((row >= top - 1 && row <= top) || (row >= bottom - 1 && row <= bottom)) {
                continue;  // the box's own edges
            }
            const bool inside = row > top && row < bottom;
            EXPECT_EQ(shown.at(column, row) != black, inside) << "row " << row;
        }
    }
}

// The cell addresses follow the picture's real size: in a 1024-pixel font the grid takes only
// the top-left quarter.
TEST_F(TextObjectTest, CellsAreFoundInAFontOfAnySize)
{
    loadFont(codedFont(1024));
    const Pixels shown = drawAcross("AZ09()");
    const int expected[] = {0, 25, 32, 41, 43, 44};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(glyphShown(shareMiddle(shown, i, 6)), expected[i]);
    }
}

// Only the band of a cell is drawn, to the texel: the outermost texels of a quad show the marked
// edge of the band, the next ones in its inside, and none the blue around the band.
TEST_F(TextObjectTest, OnlyTheBandOfACellIsDrawnToItsMarkedEdges)
{
    loadFont(codedFont());
    // One quad over the whole window's width, rows 150 to 450: 20 pixels to a texel across
    // (40 texels), 4.84 up (62 texels). Each pixel below lies within a tenth of a texel of the
    // middle of the texel it shows.
    const Pixels shown = drawAcross("M");
    enum Part { edge, inside, other };
    const auto partShown = [](Rgb seen) {
        if (isNear(seen, keyedOverBlack(glyphEdgeColour(12)), 12)) {
            return edge;
        }
        if (isNear(seen, keyedOverBlack(glyphColour(12)), 12)) {
            return inside;
        }
        return other;
    };
    struct Case {
        const char* what;
        int x;
        int y;
        Part part;
    };
    const Case cases[] = {
        {"first column", 10, 300, edge},   {"second column", 30, 300, inside},
        {"last column", 790, 300, edge},   {"last column but one", 770, 300, inside},
        {"top row", 400, 152, edge},       {"second row", 400, 157, inside},
        {"bottom row", 400, 447, edge},    {"second row from the bottom", 400, 442, inside},
        {"the middle", 400, 300, inside},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Rgb seen = shown.at(test.x, test.y);
        EXPECT_EQ(partShown(seen), test.part) << ::testing::PrintToString(seen);
    }
}

// The colour-keyed blend: source times source plus destination times one minus source.
TEST_F(TextObjectTest, TextIsTintedByTheCurrentColourAndKeyedOverTheBackground)
{
    struct Case {
        const char* name;
        bool fontLoaded;
        float background;
        float tint;
        double expected;
    };
    const Case cases[] = {
        {"white glyph in 0.7 over black", true, 0.0f, 0.7f, 0.49 * 255},
        {"white glyph in 0.7 over white", true, 1.0f, 0.7f, 0.79 * 255},
        {"white glyph in white over black", true, 0.0f, 1.0f, 255},
        // Without the font a character is a plain quad in the current colour.
        {"no font, grey over black", false, 0.0f, 0.5f, 0.25 * 255},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PictureFolder pictures;
        if (test.fontLoaded) {
            pictures.save("font.bmp", blockFont());
        }
        Director owner(nullptr);
        owner.loadResources();
        glClearColor(test.background, test.background, test.background, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(test.tint, test.tint, test.tint, 1.0f);
        TextObject textObject(&owner);
        textObject.draw("W", -0.5f, -0.5f, 1.0f, 1.0f);
        const Rgb seen = window.readPixels().at(400, 300);
        EXPECT_NEAR(seen.r, test.expected, 2.0);
        EXPECT_NEAR(seen.b, test.expected, 2.0);
        GLfloat colour[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[0], test.tint) << "the colour is left as it was";
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

TEST_F(TextObjectTest, LeavesTheFontBoundAndBlendingOff)
{
    loadFont(blockFont());
    director.bindTexture("font.bmp");
    GLint font = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &font);
    ASSERT_NE(font, 0);

    for (const char* text : {"", "menu"}) {
        SCOPED_TRACE(std::string("text \"") + text + "\"");
        glBindTexture(GL_TEXTURE_2D, 0);
        glEnable(GL_BLEND);
        glClear(GL_COLOR_BUFFER_BIT);
        TextObject textObject(&director);
        textObject.draw(text, -0.5f, -0.5f, 1.0f, 1.0f);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, font);
        const bool anythingDrawn = window.readPixels().at(400, 300) != black;
        EXPECT_EQ(anythingDrawn, std::string_view(text).size() > 0);
    }
}

}  // namespace
