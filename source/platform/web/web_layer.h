#pragma once

// What the files of the web layer share. Not for the shell: it sees only the handles of win32.h.
// The page has one canvas, so the layer has at most one live window, drawn on that canvas.

#include <memory>
#include <vector>

#include "platform/layer_state.h"
#include "platform/web/web_gl_state.h"
#include "platform/window_records.h"
#include "platform/win32.h"

struct PlatformWindow : WindowRecord {
    int clientWidth = 0;
    int clientHeight = 0;
};

struct PlatformContext {
    bool live = false;
};

// Every piece of the layer's state, in one place: the shared part and the page's.
struct WebLayer : LayerState {
    // Window records live until the page ends, so a stale HWND is still safe to ask IsWindow.
    std::vector<std::unique_ptr<PlatformWindow>> windows;
    std::vector<std::unique_ptr<PlatformContext>> contexts;
    HGLRC currentContext = nullptr;
    // The width of wide lines (glLineWidth) is multiplied by this.
    float lineScale = 1.0f;
    WebGlState gl;
};

extern WebLayer webLayer;

// The live window (the canvas), or nullptr.
HWND liveWindow();

// Starts and stops the canvas's keyboard and mouse listeners, which post to `window`.
void listenToCanvas(HWND window);
void stopListening();

// Makes the context behind the canvas, once per page; false when the browser has no WebGL.
bool createCanvasContext(int width, int height);
