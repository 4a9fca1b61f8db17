/*
 * Keeps one Openbox process for each display name in a map that lasts as long as the test process,
 * and starts a new one when the earlier one has ended. The call returns once the screen is
 * managed, the manager has died or the time is up.
 */
#include "support/window_manager.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "support/game_session.h"
#include "support/program_process.h"
#include "support/x_display.h"

using namespace std::chrono_literals;

namespace WindowManager {

bool ensureRunning()
{
    // One per display this process has used; one whose display went has ended with it.
    static std::map<std::string, std::unique_ptr<ProgramProcess>> running;
    const char* displayName = std::getenv("DISPLAY");
    if (displayName == nullptr) {
        return false;
    }
    // For a new display this inserts an empty pointer; the reference lets the start below fill
    // that same slot.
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
    XDisplay screen;
    // The wait also stops when the manager exits, so a failed start does not cost the full 20
    // seconds; the last check turns that case into false.
    return pollUntil([&] { return screen.windowManaged() || !manager->running(); }, 20s) &&
           manager->running();
}

}  // namespace WindowManager
