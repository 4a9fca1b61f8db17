#include "support/window_manager.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "support/game_session.h"
#include "support/program_process.h"

// After the others: Xlib's macros (None, Bool, Status) would break GoogleTest's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace std::chrono_literals;

namespace {

// Whether a window manager has said on the root window that it manages the screen.
bool managed(const char* displayName)
{
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr) {
        return false;
    }
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    XCloseDisplay(display);
    return found;
}

}  // namespace

namespace WindowManager {

bool ensureRunning()
{
    // One per display this process has used; one whose display went has ended with it.
    static std::map<std::string, std::unique_ptr<ProgramProcess>> running;
    const char* displayName = std::getenv("DISPLAY");
    if (displayName == nullptr) {
        return false;
    }
    auto& manager = running[displayName];
    if (manager && manager->running()) {
        return true;
    }
    // Its home, settings and log in the build tree.
    const std::filesystem::path home = std::filesystem::path(KRALLO_BINARY_DIR) / "window-manager";
    std::filesystem::create_directories(home);
    manager = std::make_unique<ProgramProcess>(
        std::vector<std::string>{"openbox", "--sm-disable", "--config-file",
                                 KRALLO_SOURCE_DIR "/tests/support/openbox.xml"},
        home.string(),
        std::vector<std::string>{"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                                 "XDG_CACHE_HOME=" + (home / "cache").string(),
                                 "XDG_DATA_HOME=" + (home / "data").string()});
    return pollUntil([&] { return managed(displayName) || !manager->running(); }, 20s) &&
           manager->running();
}

}  // namespace WindowManager
