#pragma once

#include "resources/opengl.h"
#include "shell/geometry.h"

// What every drawing step of the game shares: the texture keys, the two blend functions and the
// colour that a screen leaves behind. Blending is off between drawing steps, so a step that
// blends switches it on with beginBlend and off again with endBlend.
namespace Drawing {

// Texture keys: the file names of the colour pictures.
inline constexpr const char* backdropTexture = "bgwinter.bmp";
inline constexpr const char* fontTexture = "font.bmp";
inline constexpr const char* boardTexture = "gameboard-rgb.bmp";
inline constexpr const char* boardAlphaPicture = "gameboard-alpha.bmp";
inline constexpr const char* marksTexture = "o_x.bmp";

struct BlendFunction {
    GLenum source;
    GLenum destination;
};

// For pictures drawn on black (the font, the marks): black texels leave the background as it is.
inline constexpr BlendFunction colourKeyed{GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR};
// For pictures with an alpha channel, translucent panels and the pointer.
inline constexpr BlendFunction alphaBlended{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

inline void beginBlend(BlendFunction function)
{
    glEnable(GL_BLEND);
    glBlendFunc(function.source, function.destination);
}

inline void endBlend()
{
    glDisable(GL_BLEND);
}

// Screens leave opaque white behind when their drawing is done.
inline void resetColour()
{
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// The viewport in pixels, from which every screen converts between pixels and the -1 to 1 space.
inline Size viewportSize()
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return {viewport[2], viewport[3]};
}

}  // namespace Drawing
