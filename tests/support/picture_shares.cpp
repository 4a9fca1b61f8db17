/*
 * Measures how much of a box in a captured picture has a certain colour, as a fraction from 0 to
 * 1. One loop does the counting, and the named shares differ only in the colour test they hand to
 * it. That test is a plain function pointer, so the lambdas capture nothing and get their
 * threshold as an argument.
 */
#include "support/picture_shares.h"

#include <algorithm>

double pixelShare(const XDisplay::Picture& picture, int left, int top, int right, int bottom,
                  ColourTest passes, int floor)
{
    int passing = 0;
    int all = 0;
    // Clipping also shrinks the divisor: a box from x = -10 to 10 counts 10 columns, not 20.
    for (int y = std::max(top, 0); y < std::min(bottom, picture.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, picture.width); ++x) {
            ++all;
            passing += passes(picture.channel(x, y, 0), picture.channel(x, y, 1),
                              picture.channel(x, y, 2), floor)
                           ? 1
                           : 0;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(passing) / all;
}

double brightShare(const XDisplay::Picture& picture, int left, int top, int right, int bottom,
                   int floor)
{
    return pixelShare(
        picture, left, top, right, bottom,
        [](std::uint8_t red, std::uint8_t green, std::uint8_t blue, int atLeast) {
            return red >= atLeast && green >= atLeast && blue >= atLeast;
        },
        floor);
}

double redShare(const XDisplay::Picture& picture, int left, int top, int right, int bottom)
{
    return pixelShare(picture, left, top, right, bottom,
                      [](std::uint8_t red, std::uint8_t green, std::uint8_t blue, int) {
                          // The upper limits on green and blue keep white out, which has full red
                          // too.
                          return red > 170 && green < 110 && blue < 110;
                      });
}

double litShare(const XDisplay::Picture& picture, int left, int top, int right, int bottom)
{
    return pixelShare(picture, left, top, right, bottom,
                      [](std::uint8_t red, std::uint8_t green, std::uint8_t blue, int) {
                          // One channel is enough: (0, 0, 201) passes, while (200, 200, 200) does
                          // not.
                          return std::max({red, green, blue}) > 200;
                      });
}
