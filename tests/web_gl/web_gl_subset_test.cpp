// The web layer's OpenGL 1.1 subset built natively over recording stubs of the WebGL calls: what
// goes out to WebGL for what the game draws.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/web/web_layer.h"
#include "webgl_recorder.h"

WebLayer webLayer;

namespace {

// The calls that set a value which stays until it is set again; each should go out only when
// its value changes. The rest (clear, upload, draw) go out for every use.
const std::vector<std::string> cachedCalls = {"glBindTexture", "glEnable",    "glDisable",
                                              "glBlendFunc",   "glViewport",  "glClearColor",
                                              "glPixelStorei", "glUseProgram", "glBindBuffer"};

std::vector<std::string> cachedCallsMade()
{
    std::vector<std::string> names;
    for (const WebGlCall& call : webGl.calls) {
        if (std::find(cachedCalls.begin(), cachedCalls.end(), call.name) != cachedCalls.end()) {
            names.push_back(call.name);
        }
    }
    return names;
}

int callsNamed(const std::string& name)
{
    return static_cast<int>(std::count_if(webGl.calls.begin(), webGl.calls.end(),
                                          [&](const WebGlCall& call) { return call.name == name; }));
}

// What one frame of the scene is drawn with.
struct Scene {
    GLsizei viewportWidth = 800;
    GLfloat clearRed = 0.0f;
    int texture = 0;  // which of the two textures
    bool blend = true;
    GLenum blendSource = GL_SRC_ALPHA;
    GLenum blendDestination = GL_ONE_MINUS_SRC_ALPHA;
};

class WebGlSubset : public testing::Test {
protected:
    void SetUp() override
    {
        webLayer.gl = WebGlState{};
        webGl = WebGlRecorder{};
    }

    // The context made current: the program and the buffer, then two textures with a picture.
    void start()
    {
        makeGlObjects();
        glGenTextures(2, textures);
        const GLubyte pixels[4 * 4] = {};
        for (const GLuint texture : textures) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        }
    }

    // A frame as the game draws one: viewport, clear, a textured quad, an untextured line, and the
    // swap, which draws what waits.
    void drawFrame(const Scene& scene)
    {
        glViewport(0, 0, scene.viewportWidth, 600);
        glClearColor(scene.clearRed, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (scene.blend) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        glBlendFunc(scene.blendSource, scene.blendDestination);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, textures[scene.texture]);
        glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
        glRectf(-1.0f, -1.0f, 0.0f, 0.0f);
        glDisable(GL_TEXTURE_2D);
        glBegin(GL_LINES);
        glVertex2f(0.0f, 0.0f);
        glVertex2f(0.5f, 0.5f);
        glEnd();
        flushGlBatch();
    }

    GLuint textures[2] = {0, 0};
};

TEST_F(WebGlSubset, SendsEachCachedValueOnlyWhenItChanges)
{
    struct Case {
        const char* change;
        Scene scene;
        std::vector<std::string> sent;
    };
    const auto changed = [](auto edit) {
        Scene scene;
        edit(scene);
        return scene;
    };
    const Case cases[] = {
        {"nothing", Scene{}, {}},
        {"the viewport", changed([](Scene& s) { s.viewportWidth = 640; }), {"glViewport"}},
        {"the clear colour", changed([](Scene& s) { s.clearRed = 0.5f; }), {"glClearColor"}},
        {"the texture", changed([](Scene& s) { s.texture = 1; }), {"glBindTexture"}},
        {"blending off", changed([](Scene& s) { s.blend = false; }), {"glDisable"}},
        {"the blend function",
         changed([](Scene& s) {
             s.blendSource = GL_ONE;
             s.blendDestination = GL_ONE;
         }),
         {"glBlendFunc"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string("changed: ") + row.change);
        SetUp();
        start();
        drawFrame(Scene{});
        webGl.calls.clear();

        drawFrame(row.scene);
        EXPECT_EQ(cachedCallsMade(), row.sent);
        EXPECT_EQ(callsNamed("glClear"), 1);
        EXPECT_EQ(callsNamed("glDrawArrays"), 1);

        webGl.calls.clear();
        drawFrame(row.scene);
        EXPECT_EQ(cachedCallsMade(), std::vector<std::string>{}) << "the same frame again";
        EXPECT_EQ(callsNamed("glDrawArrays"), 1);
    }
}

TEST_F(WebGlSubset, SendsTheFirstFrameStateOnceAndBlendingBackOnWithItsFunction)
{
    start();
    webGl.calls.clear();
    drawFrame(Scene{});
    // After the uploads WebGL has the second texture bound, the clear colour (0, 0, 0, 0),
    // blending off and the blend function (ONE, ZERO): the first frame sends each of its values
    // once.
    EXPECT_EQ(cachedCallsMade(), (std::vector<std::string>{"glViewport", "glClearColor",
                                                           "glBindTexture", "glEnable", "glBlendFunc"}));

    Scene unblended;
    unblended.blend = false;
    drawFrame(unblended);
    webGl.calls.clear();
    drawFrame(Scene{});
    EXPECT_EQ(cachedCallsMade(), std::vector<std::string>{"glEnable"});
}

TEST_F(WebGlSubset, MakesAndBindsItsObjectsOnceAndSendsTheUnpackAlignmentOnChange)
{
    start();
    makeGlObjects();
    EXPECT_EQ(callsNamed("glCreateProgram"), 1);
    EXPECT_EQ(callsNamed("glUseProgram"), 1);
    EXPECT_EQ(callsNamed("glBindBuffer"), 1);

    webGl.calls.clear();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    EXPECT_EQ(cachedCallsMade(), (std::vector<std::string>{"glPixelStorei", "glPixelStorei"}));
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
}

TEST_F(WebGlSubset, ReportsAFailedCompileOrLinkWithTheInfoLog)
{
    struct Case {
        bool compiles;
        bool links;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {true, true, {}},
        {false, true,
         {"krallo: WebGL could not compile the vertex shader: ERROR: 0:3: 'x' : syntax error",
          "krallo: WebGL could not compile the fragment shader: ERROR: 0:3: 'x' : syntax error"}},
        {true, false, {"krallo: WebGL could not link the shader program: ERROR: 0:3: 'x' : syntax error"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << "compiles " << row.compiles << ", links " << row.links);
        SetUp();
        webGl.shadersCompile = row.compiles;
        webGl.programLinks = row.links;
        webGl.infoLog = "ERROR: 0:3: 'x' : syntax error";
        testing::internal::CaptureStderr();
        makeGlObjects();
        const std::string said = testing::internal::GetCapturedStderr();
        std::string expected;
        for (const std::string& line : row.said) {
            expected += line + "\n";
        }
        EXPECT_EQ(said, expected);
    }
}

TEST_F(WebGlSubset, ReportsEachModeItDoesNotDrawOnceAndDrawsNothingOfIt)
{
    start();
    webGl.calls.clear();
    testing::internal::CaptureStderr();
    for (int time = 0; time < 3; ++time) {
        glBegin(GL_TRIANGLES);
        glVertex2f(0.0f, 0.0f);
        glVertex2f(1.0f, 0.0f);
        glVertex2f(1.0f, 1.0f);
        glEnd();
        glBegin(GL_POLYGON);  // three corners
        glVertex2f(0.0f, 0.0f);
        glVertex2f(1.0f, 0.0f);
        glVertex2f(1.0f, 1.0f);
        glEnd();
        glBegin(GL_POINTS);
        glVertex2f(0.0f, 0.0f);
        glEnd();
    }
    flushGlBatch();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "krallo: the web layer does not draw this primitive (glBegin mode 0x4)\n"
              "krallo: the web layer does not draw polygons of other than four corners (glBegin mode 0x9)\n"
              "krallo: the web layer does not draw this primitive (glBegin mode 0x0)\n");
    EXPECT_EQ(callsNamed("glDrawArrays"), 0);

    // What it draws says nothing: quads, polygons of four corners and lines.
    testing::internal::CaptureStderr();
    glBegin(GL_POLYGON);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(1.0f, 0.0f);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(0.0f, 1.0f);
    glEnd();
    glRectf(0.0f, 0.0f, 1.0f, 1.0f);
    glBegin(GL_LINES);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(1.0f, 1.0f);
    glEnd();
    flushGlBatch();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(callsNamed("glDrawArrays"), 1);
    EXPECT_EQ(webGl.calls.back().values, (std::vector<double>{GL_TRIANGLES, 0, 18}));
}

}  // namespace

// The game's viewport is in its own 800 × 600 pixels at any size of the canvas: WebGL is sent it
// scaled onto the drawing buffer, and the game reads back its own.
TEST_F(WebGlSubset, ScalesTheGamesViewportOntoTheDrawingBuffer)
{
    struct Case {
        float scaleX;
        float scaleY;
        GLint viewport[4];
        std::vector<double> sent;
    };
    const Case cases[] = {
        {1.0f, 1.0f, {0, 0, 800, 600}, {0, 0, 800, 600}},
        {1164.0f / 800.0f, 873.0f / 600.0f, {0, 0, 800, 600}, {0, 0, 1164, 873}},
        {3.0f, 3.0f, {0, 0, 800, 600}, {0, 0, 2400, 1800}},
        {1.5f, 1.5f, {10, 20, 101, 51}, {15, 30, 152, 77}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << row.scaleX << " × " << row.scaleY);
        SetUp();
        webLayer.bufferScaleX = 1.0f;
        webLayer.bufferScaleY = 1.0f;
        start();
        scaleGlViewport(row.scaleX, row.scaleY);
        glViewport(row.viewport[0], row.viewport[1], row.viewport[2], row.viewport[3]);
        GLint readBack[4] = {};
        glGetIntegerv(GL_VIEWPORT, readBack);
        EXPECT_TRUE(std::equal(readBack, readBack + 4, row.viewport)) << "the game reads back its own viewport";
        const auto last = std::find_if(webGl.calls.rbegin(), webGl.calls.rend(),
                                       [](const WebGlCall& call) { return call.name == "glViewport"; });
        ASSERT_NE(last, webGl.calls.rend());
        EXPECT_EQ(last->values, row.sent);

        // A new drawing buffer sends the same viewport scaled anew; the same scale sends nothing.
        webGl.calls.clear();
        scaleGlViewport(row.scaleX, row.scaleY);
        EXPECT_EQ(callsNamed("glViewport"), 0);
        scaleGlViewport(2.0f, 2.0f);
        ASSERT_EQ(callsNamed("glViewport"), 1);
        EXPECT_EQ(webGl.calls.back().values,
                  (std::vector<double>{2.0 * row.viewport[0], 2.0 * row.viewport[1], 2.0 * row.viewport[2],
                                       2.0 * row.viewport[3]}));
    }
}
