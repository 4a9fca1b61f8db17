/*
 * Checks a texture registry against a live OpenGL context: which names find a texture, which loads
 * really upload one, and what an uploaded picture looks like on screen. Pictures are written to a
 * folder, loaded by file name and then judged through GL state, namely the bound texture, the
 * texturing switch and the pixels read back. A lookup that misses shows as size 0 x 0 and binding
 * 0. Since binding is global state, several checks first bind a marker name so that an old binding
 * can't pass for a result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/opengl.h"
#include "resources/texture_registry.h"
#include "support/gl_test_window.h"
#include "support/picture_folder.h"

namespace {

// Asks GL itself, so it needs a current context and sees binds made by the registry and by the
// test alike. 0 means no named texture is bound.
GLint boundTexture()
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

// Draws the bound texture over the whole window, one texel to a block of pixels.
void drawBoundTextureOverWindow()
{
    // Filters belong to the bound texture object, so the texture must be bound before this call.
    // Nearest filtering keeps neighbouring texels from mixing, which leaves the middle of each
    // block in one texel's colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
}

class TextureRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.ready()); }

    // Members are destroyed in reverse order, so the window outlives the registry, whose textures
    // belong to its context.
    GlTestWindow window;
    PictureFolder folder;
    TextureRegistry registry;
};

TEST_F(TextureRegistryTest, FindsTexturesByTheirExactColourFileName)
{
    folder.save("wide.bmp", Pixels(256, 128));
    folder.save("board.bmp", Pixels(8, 4));
    folder.save("board-alpha.bmp", Pixels(8, 4));
    registry.load("wide.bmp", "");
    registry.load("board.bmp", "board-alpha.bmp");

    struct Lookup {
        const char* name;
        // A width of 0 marks a name that must miss; the loop picks its checks by it.
        int width;
        int height;
    };
    const Lookup lookups[] = {
        {"wide.bmp", 256, 128},
        {"board.bmp", 8, 4},
        {"board-alpha.bmp", 0, 0},  // the alpha picture's name is not a key
        {"Wide.bmp", 0, 0},
        {"WIDE.BMP", 0, 0},
        {"wide.bmp ", 0, 0},
        {"never.bmp", 0, 0},
        {"", 0, 0},
    };
    std::vector<GLint> found;
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(std::string("name \"") + lookup.name + "\"");
        const Size size = registry.size(lookup.name);
        EXPECT_EQ(size.width, lookup.width);
        EXPECT_EQ(size.height, lookup.height);
        // A bind that did nothing would leave 9999 in place, so reading 0 afterwards proves that a
        // miss actively unbinds.
        glBindTexture(GL_TEXTURE_2D, 9999);
        registry.bind(lookup.name);
        if (lookup.width > 0) {
            EXPECT_TRUE(glIsTexture(static_cast<GLuint>(boundTexture())));
            found.push_back(boundTexture());
        } else {
            EXPECT_EQ(boundTexture(), 0) << "a name that misses binds no texture";
        }
    }
    // Guards the indexing below. The two names must also differ from each other, which a bind that
    // left 9999 both times would fail.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0], found[1]);
}

TEST_F(TextureRegistryTest, FirstOfTwoTexturesWithOneNameWins)
{
    folder.save("twice.bmp", Pixels(8, 8, Rgb{255, 0, 0}));
    registry.load("twice.bmp", "");
    const GLint first = boundTexture();  // an upload leaves its texture bound
    // Overwrites the file with a size that differs in both directions, so width and height each
    // tell the two textures apart.
    folder.save("twice.bmp", Pixels(16, 4, Rgb{0, 255, 0}));
    registry.load("twice.bmp", "");
    const GLint second = boundTexture();
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    ASSERT_NE(first, second);

    // The second texture is still bound here, so the bind has to switch back to the first to pass.
    registry.bind("twice.bmp");
    EXPECT_EQ(boundTexture(), first);
    EXPECT_EQ(registry.size("twice.bmp").width, 8);
    EXPECT_EQ(registry.size("twice.bmp").height, 8);
}

TEST_F(TextureRegistryTest, PicturesOfDifferentSizesHoldTheNameWithoutATexture)
{
    folder.save("board.bmp", Pixels(8, 8, Rgb{255, 255, 255}));
    folder.save("short-alpha.bmp", Pixels(8, 4, Rgb{255, 255, 255}));
    folder.save("board-alpha.bmp", Pixels(8, 8, Rgb{255, 255, 255}));
    registry.load("board.bmp", "short-alpha.bmp");
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "nothing was uploaded";

    // The empty texture comes first under its name, so a good one loaded later is never found.
    registry.load("board.bmp", "board-alpha.bmp");
    glBindTexture(GL_TEXTURE_2D, 9999);
    registry.bind("board.bmp");
    EXPECT_EQ(boundTexture(), 0);
    EXPECT_EQ(registry.size("board.bmp").width, 0);
    EXPECT_EQ(registry.size("board.bmp").height, 0);
}

TEST_F(TextureRegistryTest, OnlyARealUploadSwitchesTexturingOn)
{
    folder.save("colour.bmp", Pixels(8, 8));
    folder.save("wrong-alpha.bmp", Pixels(4, 8));
    ASSERT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "a fresh context";

    // Four ways to fail: no colour picture, none although the alpha file exists, no alpha picture,
    // and an alpha picture 4 wide against 8.
    registry.load("missing.bmp", "");
    registry.load("missing.bmp", "colour.bmp");
    registry.load("colour.bmp", "missing-alpha.bmp");
    registry.load("colour.bmp", "wrong-alpha.bmp");
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(registry.size("missing.bmp").width, 0);

    registry.load("other.bmp", "");  // missing too
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    folder.save("other.bmp", Pixels(8, 8));
    // The same name now has a file, and the earlier failed load must not keep this one from
    // uploading.
    registry.load("other.bmp", "");
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

// What is uploaded is the picture as it was read: bottom row at t = 0, rows of any byte count
// (a width of 3 makes rows of 9 bytes), and the alpha picture's red channel as opacity.
TEST_F(TextureRegistryTest, UploadedPicturesShowAsRead)
{
    const Rgb red{255, 0, 0};
    const Rgb green{0, 255, 0};
    const Rgb blue{0, 0, 255};
    const Rgb white{255, 255, 255};
    const Rgb yellow{255, 255, 0};
    const Rgb cyan{0, 255, 255};
    Pixels picture(3, 2);
    picture.set(0, 0, red);
    picture.set(1, 0, green);
    picture.set(2, 0, blue);
    picture.set(0, 1, white);
    picture.set(1, 1, yellow);
    picture.set(2, 1, cyan);
    Pixels alpha(3, 2);
    alpha.fill(0, 0, 1, 2, Rgb{255, 0, 0});
    // Green and blue run against red in the outer columns, so taking opacity from the wrong
    // channel would show.
    alpha.fill(1, 0, 1, 2, Rgb{128, 255, 255});  // only red counts
    alpha.fill(2, 0, 1, 2, Rgb{0, 255, 255});
    folder.save("odd.bmp", picture);
    folder.save("odd-alpha.bmp", alpha);

    struct Case {
        const char* name;
        const char* alphaFile;
        float opacity[3];  // of each column
    };
    const Case cases[] = {
        {"colour only", "", {1.0f, 1.0f, 1.0f}},
        {"with alpha", "odd-alpha.bmp", {1.0f, 128.0f / 255.0f, 0.0f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new registry for each case, because both load the same name and the first entry under
        // a name wins.
        TextureRegistry pictures;
        pictures.load("odd.bmp", test.alphaFile);
        ASSERT_EQ(pictures.size("odd.bmp").width, 3);

        glClear(GL_COLOR_BUFFER_BIT);
        pictures.bind("odd.bmp");
        glEnable(GL_BLEND);
        // Over the cleared black window this leaves colour times opacity: green at 128/255 reads
        // back as about 128.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawBoundTextureOverWindow();
        glDisable(GL_BLEND);
        const Pixels shown = window.readPixels();
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                SCOPED_TRACE("texel " + std::to_string(column) + ", " + std::to_string(row));
                const Rgb expected = picture.at(column, row);
                // Samples the middle of each texel's block in the 800 x 600 window: x 133, 399 and
                // 666, y 150 and 450.
                const Rgb seen = shown.at(column * 800 / 3 + 133, row * 300 + 150);
                const float opacity = test.opacity[column];
                EXPECT_NEAR(seen.r, expected.r * opacity, 2.0);
                EXPECT_NEAR(seen.g, expected.g * opacity, 2.0);
                EXPECT_NEAR(seen.b, expected.b * opacity, 2.0);
            }
        }
    }
}

}  // namespace
