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
    // The client size the game was written for (800 × 600), whatever the canvas's size: every
    // viewport, pointer position and pixel size of the game is in these pixels.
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
    // Drawing-buffer pixels per client pixel, across and up: the GL subset scales the game's
    // viewport onto the drawing buffer by them.
    float bufferScaleX = 1.0f;
    float bufferScaleY = 1.0f;
    // Whether a frame has been presented: until then the game is starting, and the slow steps of its
    // start (the context, each texture) each end a task of the page's.
    bool presented = false;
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

// Before the first presented frame, ends the page's task and goes on in the next one, so that the
// game's start runs as short tasks and the page answers meanwhile; after it, does nothing. Where
// the program cannot pause (a build without Asyncify), it never waits.
void letThePageRunWhileStarting();

// Starts and stops the canvas's keyboard and mouse listeners, which post to `window`.
void listenToCanvas(HWND window);
void stopListening();

// Gives the canvas's drawing buffer the displayed size in device pixels when that has changed;
// the window keeps its client size, which the GL subset scales onto the buffer.
void followCanvasSize(HWND window);

// A client position in the game's pixels from one in the page's pixels over the canvas.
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
