#pragma once

// The smallest backend of the Win32 subset: what backend.h asks for and no system behind it, so
// that the shared rules run alone. Its clock is set by the test.

#include "platform/win32_subset/layer_state.h"

struct PlatformWindow : WindowRecord {
};

struct TestLayer : LayerState {
    DWORD ticks = 0;
};

extern TestLayer testLayer;

// A new live window of a class with this style.
HWND makeTestWindow(UINT classStyle);
// Everything queued so far.
std::vector<MSG> takeMessages();
