#pragma once

// The part of the layer's state that both of its implementations keep. Each implementation's own
// state struct starts with it and owns the one instance.

#include <vector>

#include "platform/win32_subset/message_queue.h"
#include "platform/win32_subset/window_classes.h"

// What a module, cursor, icon or brush handle points to.
struct PlatformObject {
    int kind = 0;
};

struct LayerState {
    std::vector<WindowClass> classes;
    MessageQueue queue;
    HWND focusedWindow = nullptr;
    int cursorCount = 0;
    PlatformObject programModule{0};
    PlatformObject cursorObject{1};
    PlatformObject brushObject{2};
    PlatformObject iconObject{3};
};

// Given by the implementation: its one state, seen through the shared part.
LayerState& layerState();
