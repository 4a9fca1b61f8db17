/*
 * Keeps the windows as plain records and takes the time from testLayer; a destroyed window is
 * marked dead, not freed.
 */
#include "test_backend.h"

TestLayer testLayer;

LayerState& layerState()
{
    return testLayer;
}

void pumpEvents()
{
}

DWORD GetTickCount()
{
    return testLayer.ticks;
}

BOOL DestroyWindow(HWND window)
{
    if (!IsWindow(window)) {
        return FALSE;
    }
    window->alive = false;
    dropMessagesFor(window);
    return TRUE;
}

HWND makeTestWindow(UINT classStyle)
{
    auto record = std::make_unique<PlatformWindow>();
    record->classStyle = classStyle;
    // Read before the move, which leaves record empty.
    HWND window = record.get();
    return keepWindow(std::move(record), window);
}

std::vector<MSG> takeMessages()
{
    std::vector<MSG> messages;
    MSG message{};
    // A WM_QUIT is removed and ends the loop without being returned.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT) {
        messages.push_back(message);
    }
    return messages;
}
