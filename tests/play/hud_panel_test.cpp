// The translucent panels are drawn untextured in black at 0.4. Drawn as they used to be, in
// white at 0.4 through the font texel that the last text left current, they gave the very same
// pixels whenever that texel is black, as it is at the corner of every glyph band: the two ways
// are drawn side by side here and compared pixel for pixel.

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "match/board_drawing.h"
#include "match/hud.h"
#include "play_fixture.h"
#include "resources/drawing.h"
#include "resources/text_object.h"
#include "screens/backdrop.h"
#include "screens/director.h"
#include "support/gl_test_window.h"
#include "support/picture_folder.h"

namespace {

enum class Pictures { Fixture, Game };

// The panels as they were: texturing on, the colour (1, 1, 1, 0.4) and nothing else.
void drawTexturedPanel(float x1, float y1, float x2, float y2)
{
    Drawing::beginBlend(Drawing::alphaBlended);
    glColor4f(1.0f, 1.0f, 1.0f, 0.4f);
    glRectf(x1, y1, x2, y2);
    Drawing::endBlend();
}

struct Corners {
    float x1, y1, x2, y2;
};

struct PanelCase {
    const char* what;
    // The text drawn just before the panel: its last glyph's band gives the old way its texel.
    const char* lastText;
    Corners corners;
    float angle;
};

const PanelCase panelCases[] = {
    {"left panel after \"Cancel\"", "Cancel", {-0.9f, -0.9f, 0.3f, 0.9f}, 0.0f},
    {"left panel after \"play\"", "play", {-0.9f, -0.9f, 0.3f, 0.9f}, 0.0f},
    {"right panel, corners top first", "Cancel", {0.4f, 0.9f, 0.9f, -0.36f}, 0.0f},
    {"lost panel after a value", " 13", {-0.35f, -0.15f, 0.35f, 0.25f}, 0.0f},
    {"quit panel, corners top first", "  1", {-0.35f, 0.25f, 0.35f, -0.15f}, 0.0f},
    {"left panel under a turned board", "Cancel", {-0.9f, -0.9f, 0.3f, 0.9f}, 1.2f},
    {"left panel after a glyph-less character", "Score!", {-0.9f, -0.9f, 0.3f, 0.9f}, 0.0f},
};

class PanelLook : public ::testing::TestWithParam<Pictures> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ready());
        if (GetParam() == Pictures::Fixture) {
            savePlayPictures(folder);
        } else {
            folder.addGamePictures();
        }
        Backdrop::reset();
        director.setWindow(&window.window());
        director.loadResources();
    }

    // A frame of the match screen's kind with one panel drawn the old way or the new: the
    // backdrop, text, the panel, then what relies on the state the panel leaves, the board in
    // the colour left current and a label.
    Pixels frameWith(const PanelCase& panel, bool untextured)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        director.bindTexture(Drawing::backdropTexture);
        glBegin(GL_QUADS);
        glTexCoord2f(0.1f, 0.0f);
        glVertex2f(-1.0f, -1.0f);
        glTexCoord2f(0.43f, 0.0f);
        glVertex2f(1.0f, -1.0f);
        glTexCoord2f(0.43f, 1.0f);
        glVertex2f(1.0f, 1.0f);
        glTexCoord2f(0.1f, 1.0f);
        glVertex2f(-1.0f, 1.0f);
        glEnd();

        TextObject text(&director);
        glColor3f(0.7f, 0.7f, 0.7f);
        text.draw(panel.lastText, 0.4f, -0.8f, 0.5f, 0.12f);
        const Corners& c = panel.corners;
        if (untextured) {
            drawPanel(c.x1, c.y1, c.x2, c.y2);
        } else {
            drawTexturedPanel(c.x1, c.y1, c.x2, c.y2);
        }
        Board::Cells cells{};
        cells.at(0, 0) = Board::playerMark;
        cells.at(1, 1) = Board::computerMark;
        drawBoard(director, BoardPlacement{}, panel.angle, cells);
        glColor4f(0.7f, 0.7f, 0.7f, 0.7f);
        text.draw("Score", 0.45f, 0.75f, 0.4f, 0.1f);
        Drawing::resetColour();
        return window.readPixels();
    }

    GlTestWindow window;
    PictureFolder folder;
    Director director;
};

TEST_P(PanelLook, UntexturedPanelsGiveThePixelsOfTheTexturedOnes)
{
    for (const PanelCase& panel : panelCases) {
        SCOPED_TRACE(panel.what);
        const Pixels textured = frameWith(panel, false);
        const Pixels untextured = frameWith(panel, true);
        ASSERT_EQ(textured.width(), untextured.width());
        ASSERT_EQ(textured.height(), untextured.height());
        int differing = 0;
        std::string first;
        for (int y = 0; y < textured.height(); ++y) {
            for (int x = 0; x < textured.width(); ++x) {
                if (textured.at(x, y) == untextured.at(x, y)) {
                    continue;
                }
                if (differing++ == 0) {
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): textured " +
                            ::testing::PrintToString(textured.at(x, y)) + ", untextured " +
                            ::testing::PrintToString(untextured.at(x, y));
                }
            }
        }
        EXPECT_EQ(differing, 0) << "first at " << first;
        // The panel darkened what it covers, just inside its bottom-left corner, and nothing
        // just left of it: the comparison is not of two pictures without a panel.
        const float left = std::min(panel.corners.x1, panel.corners.x2);
        const float bottom = std::min(panel.corners.y1, panel.corners.y2);
        const Point inside = pixelOf({left + 0.02f, bottom + 0.02f});
        const Point outside = pixelOf({left - 0.02f, bottom + 0.02f});
        EXPECT_NE(untextured.at(inside.x, inside.y), untextured.at(outside.x, outside.y));
    }
}

TEST_P(PanelLook, APanelLeavesTheStateThatTheBoardDrawingReliesOn)
{
    director.bindTexture(Drawing::fontTexture);
    GLint fontName = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &fontName);
    glColor4f(0.3f, 0.6f, 0.9f, 1.0f);
    drawPanel(-0.9f, -0.9f, 0.3f, 0.9f);

    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "texturing stays on for the whole run";
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blending is off between drawing steps";
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, fontName) << "the texture bound before the panel stays bound";
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[1], 1.0f);
    EXPECT_FLOAT_EQ(colour[2], 1.0f);
    EXPECT_NEAR(colour[3], 0.4f, 1e-6f) << "the board picture is drawn translucent in it";
    Drawing::resetColour();
}

INSTANTIATE_TEST_SUITE_P(Pictures, PanelLook, ::testing::Values(Pictures::Fixture, Pictures::Game),
                         [](const ::testing::TestParamInfo<Pictures>& row) {
                             return row.param == Pictures::Fixture ? std::string("FixturePictures")
                                                                    : std::string("GamePictures");
                         });

}  // namespace
