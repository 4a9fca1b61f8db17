#pragma once

// The part of the layer's state that every backend keeps. Each backend's own state struct starts
// with it and owns the one instance (backend.h).

#include <memory>
#include <vector>

#include "platform/win32_subset/backend.h"
#include "platform/win32_subset/click_series.h"
#include "platform/win32_subset/message_queue.h"
#include "platform/win32_subset/window_classes.h"
#include "platform/win32_subset/window_records.h"

// What a module, cursor, icon or brush handle points to.
struct PlatformObject {
    int kind = 0;
};

struct LayerState {
    std::vector<WindowClass> classes;
    // Every window the backend made, live or gone: a record lives until the layer ends, so a
    // stale HWND is still safe to ask IsWindow.
    std::vector<std::unique_ptr<WindowRecord>> windows;
    MessageQueue queue;
    // The presses of the mouse buttons, for telling double clicks.
    ClickSeries clicks;
    HWND focusedWindow = nullptr;
    int cursorCount = 0;
    PlatformObject programModule{0};
    PlatformObject cursorObject{1};
    PlatformObject brushObject{2};
    PlatformObject iconObject{3};
};
