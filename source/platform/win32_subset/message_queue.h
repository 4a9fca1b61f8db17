#pragma once

// The layer's queue of posted messages and the calls that add to it. PeekMessageA, TranslateMessage,
// DispatchMessageA and PostQuitMessage take from it for every backend; the backend owns the queue
// in its state and fills it from its own events (pumpEvents, backend.h).

#include "platform/win32.h"

// The posted messages, in a ring that never allocates.
struct MessageQueue {
    static constexpr int capacity = 512;
    MSG messages[capacity]{};
    int head = 0;
    int count = 0;
    bool quitPosted = false;
    int quitCode = 0;
};

// Adds a message at the end of the queue; a full queue drops it, as Windows does.
void postMessage(const MSG& message);
// Drops the queued messages of a window that is going away.
void dropMessagesFor(HWND window);

// x in the low 16 bits, y in the high 16, as the mouse messages and WM_SIZE carry them.
LPARAM packPosition(int x, int y);
