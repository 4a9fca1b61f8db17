#pragma once

// What the files of the web layer share. Not for the shell: it sees only the handles of win32.h.
// The page has one canvas, so the layer has at most one live window, drawn on that canvas.

#include <memory>
#include <vector>

#include "platform/win32_subset/layer_state.h"
#include "platform/web/web_gl_state.h"
#include "platform/win32_subset/window_records.h"
#include "platform/web/web_typed_keys.h"
#include "platform/win32.h"

struct PlatformWindow : WindowRecord {
    // The drawing buffer's size, in device pixels.
    int clientWidth = 0;
    int clientHeight = 0;
    // The canvas's displayed size, in the page's CSS pixels, which the events' positions use.
    double displayWidth = 0.0;
    double displayHeight = 0.0;
};

struct PlatformContext {
    bool live = false;
};

// Every piece of the layer's state, in one place: the shared part and the page's.
struct WebLayer : LayerState {
    std::vector<std::unique_ptr<PlatformContext>> contexts;
    HGLRC currentContext = nullptr;
    // Drawing-buffer pixels per pixel of the game's 800-pixel-wide design: the width of lines.
    float lineScale = 1.0f;
    // The canvas's size as the page last reported it, so that a change is taken once.
    int canvasSizeSerial = 0;
    // The finger that is the mouse while it is down.
    bool fingerDown = false;
    long finger = 0;
    // What was typed into the page's text field, on its way to the window.
    TypedKeys typedKeys;
    WebGlState gl;
};

extern WebLayer webLayer;

// Starts and stops the canvas's keyboard and mouse listeners, which post to `window`.
void listenToCanvas(HWND window);
void stopListening();

// Gives the canvas's drawing buffer the displayed size in device pixels when that has changed,
// and tells the window with WM_SIZE.
void followCanvasSize(HWND window);

// A client position in drawing-buffer pixels from one in the page's pixels over the canvas.
POINT clientPosition(HWND window, double pageX, double pageY);

// Starts reading the page's text field (Module.textField), whose text is typed into the window.
void listenToTextField();
// Takes what was typed since the last frame and posts this frame's key message. Once a frame.
void typeIntoWindow(HWND window);

// Starts the layer's step before each animation frame, for the life of the page: it stores a
// replaced score file and types the text field's next key (typeIntoWindow). Once, before the
// program runs.
void startFrameSteps();

// Makes the context behind the canvas, once per page; false when the browser has no WebGL.
bool createCanvasContext(int width, int height);
