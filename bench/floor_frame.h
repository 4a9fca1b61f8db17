#pragma once

#include "platform/win32.h"

// One frame of the renderer's floor, what any program that shows the backdrop with something
// blended over it must do: clear, the backdrop picture over the whole window, a blended quad
// over the whole window, swap. Needs the backdrop texture bound.
void drawFloorFrame(HDC deviceContext);
