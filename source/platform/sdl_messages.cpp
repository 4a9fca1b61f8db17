// The layer's message queue: SDL's events become posted messages, taken one at a time.

#include "platform/sdl_events.h"
#include "platform/sdl_layer.h"

namespace {

// A quit event names no window, so the first one still alive in list order receives it; null when
// there is none.
HWND firstLiveWindow()
{
    for (const auto& window : sdlLayer.windows) {
        if (window->alive) {
            return window.get();
        }
    }
    return nullptr;
}

// Moves SDL's pending events into the queue until one message is there or SDL has no more.
void pumpEvents()
{
    SDL_Event event;
    // Stopping at the first message leaves later events with SDL, in their order. An event without
    // a target or a translation adds nothing, so the loop goes on to the next.
    while (sdlLayer.queue.count == 0 && SDL_PollEvent(&event) != 0) {
        HWND target = nullptr;
        switch (event.type) {
        case SDL_QUIT:
            target = firstLiveWindow();
            break;
        case SDL_WINDOWEVENT:
            target = windowForId(event.window.windowID);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            target = windowForId(event.key.windowID);
            break;
        case SDL_MOUSEMOTION:
            target = windowForId(event.motion.windowID);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            target = windowForId(event.button.windowID);
            break;
        default:
            break;
        }
        if (target == nullptr) {
            continue;
        }
        MSG message;
        if (translateEvent(event, target, message)) {
            postMessage(message);
        }
    }
}

}  // namespace

void postMessage(const MSG& message)
{
    MessageQueue& queue = sdlLayer.queue;
    if (queue.count == MessageQueue::capacity) {
        return;
    }
    // The queue is a ring: were the capacity 8, head 6 and count 3 would put the message in slot
    // 1.
    queue.messages[(queue.head + queue.count) % MessageQueue::capacity] = message;
    ++queue.count;
}

// Compacts the ring in place, in order. The write index never passes the read index, so no unread
// message is overwritten. Dropping A from A, B, A moves B to the head and leaves count 1.
void dropMessagesFor(HWND window)
{
    MessageQueue& queue = sdlLayer.queue;
    int kept = 0;
    for (int i = 0; i < queue.count; ++i) {
        const MSG& message = queue.messages[(queue.head + i) % MessageQueue::capacity];
        if (message.hwnd != window) {
            queue.messages[(queue.head + kept) % MessageQueue::capacity] = message;
            ++kept;
        }
    }
    queue.count = kept;
}

// The window and message range filters are ignored: the oldest message is returned whatever the
// caller asks for.
BOOL PeekMessageA(MSG* message, HWND, UINT, UINT, UINT removeFlags)
{
    MessageQueue& queue = sdlLayer.queue;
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
    // Quit is a flag rather than a queued message, so it is seen only once the queue and SDL's
    // pending events have run out. Without PM_REMOVE it stays set.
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
    if (message == nullptr || !IsWindow(message->hwnd)) {
        return 0;
    }
    return sendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

// A second call before the quit is taken replaces the exit code.
void PostQuitMessage(int exitCode)
{
    sdlLayer.queue.quitPosted = true;
    sdlLayer.queue.quitCode = exitCode;
}
