#include "platform/win32_subset/click_series.h"

namespace {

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
