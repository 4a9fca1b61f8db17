#pragma once

#include <cstdint>
#include <string_view>

class Director;

// The picture that scrolls sideways behind every screen, one texel per whole 20 ms, continuing
// from its left edge where its right edge is reached. Its position belongs to the process, not
// to a screen, so the picture moves on smoothly when one screen hands over to another.
class Backdrop {
public:
    Backdrop() = delete;

    // Moves the scroll by the whole 20 ms steps since the reference time, which moves on by
    // those steps and keeps the rest. The scroll restarts at 0 once it reaches textureWidth, so
    // a missing picture (width 0) keeps it at 0.
    static void advance(std::int32_t textureWidth);
    // Clears the viewport and covers it with the strip of `texture` that the scroll has reached,
    // as one quad, or two where the strip runs past the picture's right edge. A missing picture
    // leaves the clear colour.
    static void draw(Director& director, std::string_view texture, std::int32_t viewportWidth,
                     std::int32_t viewportHeight);

    static std::int32_t scroll() { return backdropScroll; }
    // Back to the state before the first frame: scroll 0, not started. For tests.
    static void reset();

private:
    static std::int32_t backdropScroll;
    // The tick count that the next step is measured from; 0 until the first frame.
    static std::uint32_t backdropLastTick;
};
