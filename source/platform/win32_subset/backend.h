#pragma once

// What a backend (sdl/, web/) gives the shared code of the subset, beside the records behind the
// handles: each backend defines PlatformWindow, deriving from WindowRecord, and PlatformContext.
//
// - Its one state, which starts with the shared part (layer_state.h) and which it owns.
// - pumpEvents: its system's pending events turned into messages through the calls of
//   window_input.h, until one message is queued or it has no more.
// - The calls of win32.h that need its system: CreateWindowExA, DestroyWindow, ShowWindow,
//   GetClientRect, DefWindowProcA, SetForegroundWindow, SetFocus, ShowCursor, GetTickCount,
//   SwapBuffers and the wgl calls. The shared files define the rest.

struct LayerState;

LayerState& layerState();
void pumpEvents();
