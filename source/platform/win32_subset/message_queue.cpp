// The posted messages of the layer, taken one at a time.

#include "platform/win32_subset/message_queue.h"

#include <cstdint>

#include "platform/win32_subset/layer_state.h"

// Keeps posted messages in a fixed ring inside the layer's shared state. Posting writes behind the
// last entry, PeekMessageA copies from the head, and DispatchMessageA hands a message to its
// window's procedure. A quit request sits beside the ring as a flag, so it takes no slot and
// surfaces only once the ring is empty.
void postMessage(const MSG& message)
{
    MessageQueue& queue = layerState().queue;
    if (queue.count == MessageQueue::capacity) {
        return;
    }
    // With head 510 and count 3 the slot is 513 % 512 = 1, so the ring wraps.
    queue.messages[(queue.head + queue.count) % MessageQueue::capacity] = message;
    ++queue.count;
}

void dropMessagesFor(HWND window)
{
    MessageQueue& queue = layerState().queue;
    int kept = 0;
    for (int i = 0; i < queue.count; ++i) {
        const MSG& message = queue.messages[(queue.head + i) % MessageQueue::capacity];
        if (message.hwnd != window) {
            // kept never runs ahead of i, so this overwrites only slots already read, and the
            // survivors keep their order.
            queue.messages[(queue.head + kept) % MessageQueue::capacity] = message;
            ++kept;
        }
    }
    queue.count = kept;
}

LPARAM packPosition(int x, int y)
{
    // Masking keeps a negative x out of the high half: x = -1, y = 2 packs to 0x0002FFFF.
    const auto packed = (static_cast<std::uint32_t>(x) & 0xFFFFu) |
                        ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16);
    return static_cast<LPARAM>(packed);
}

BOOL PeekMessageA(MSG* message, HWND, UINT, UINT, UINT removeFlags)
{
    MessageQueue& queue = layerState().queue;
    if (queue.count == 0) {
        pumpEvents();
    }
    if (queue.count > 0) {
        *message = queue.messages[queue.head];
        if ((removeFlags & PM_REMOVE) != 0) {
            queue.head = (queue.head + 1) % MessageQueue::capacity;
            --queue.count;
        }
        return TRUE;
    }
    if (queue.quitPosted) {
        *message = MSG{};
        message->message = WM_QUIT;
        message->wParam = static_cast<WPARAM>(queue.quitCode);
        if ((removeFlags & PM_REMOVE) != 0) {
            queue.quitPosted = false;
        }
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG*)
{
    return FALSE;  // the game reads keys, so no character messages are made
}

LRESULT DispatchMessageA(const MSG* message)
{
    // sendMessage does not check for a missing record, so unknown handles must stop here.
    if (message == nullptr || !IsWindow(message->hwnd)) {
        return 0;
    }
    return sendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int exitCode)
{
    MessageQueue& queue = layerState().queue;
    queue.quitPosted = true;
    queue.quitCode = exitCode;
}
