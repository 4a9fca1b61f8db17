#pragma once

// A real window manager (Openbox, with the settings of tests/support/openbox.xml) on the test's
// X display, for the programs under Wine. Wine's X11 driver is written for a desktop with one: it
// learns that its window is the active one from the window manager, which gives it the focus by
// the protocol (WM_TAKE_FOCUS) and answers activation requests (_NET_ACTIVE_WINDOW). Without
// one, Wine's idea of the foreground window and the X focus can part, and then Wine takes the
// next click as one that activates the window and may drop it.
namespace WindowManager {

// Starts the window manager on DISPLAY unless one of this process's runs there, and waits until
// it manages the screen; true when it does. It runs until its display goes or the process ends,
// and keeps its files in the build tree.
bool ensureRunning();

}  // namespace WindowManager
