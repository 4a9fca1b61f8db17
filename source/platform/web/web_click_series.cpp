#include "platform/web/web_click_series.h"

namespace {

constexpr std::uint32_t doubleClickTime = 500;
constexpr int doubleClickReach = 2;

int distance(int a, int b)
{
    return a > b ? a - b : b - a;
}

}  // namespace

bool ClickSeries::press(int button, int x, int y, std::uint32_t time)
{
    const bool isDouble = button == lastButton && time - lastTime <= doubleClickTime &&
                          distance(x, lastX) <= doubleClickReach &&
                          distance(y, lastY) <= doubleClickReach;
    // A double click ends the series; an ordinary press may be the first of the next one.
    lastButton = isDouble ? -1 : button;
    lastX = x;
    lastY = y;
    lastTime = time;
    return isDouble;
}
