#include "support/wine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/program_process.h"

namespace Wine {

bool preparePrefix()
{
    const std::filesystem::path prefix = KRALLO_WINE_PREFIX;
    // No .NET or HTML engine: the game needs neither, and their installers would ask to download.
    const std::string environment = "WINEPREFIX='" + prefix.string() +
                                    "' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' ";
    if (!std::filesystem::exists(prefix / "system.reg") &&
        runCommand(environment + "wineboot --init >/dev/null 2>&1 && " + environment +
                   "wineserver --wait") != 0) {
        return false;
    }
    // NOTE: by default Wine's X11 driver does not take the X keyboard focus as activation: it
    // waits for the window manager's WM_TAKE_FOCUS, and the tests' displays have no window
    // manager. A window then comes to the foreground only through a click, which Wine drops
    // whenever that activation does not succeed, and on a loaded machine now and then it does
    // not. Taking the focus as activation makes `xdotool windowfocus` bring the game forward
    // before any click.
    std::ifstream settings(prefix / "user.reg");
    const std::string text{std::istreambuf_iterator<char>(settings), std::istreambuf_iterator<char>()};
    if (text.find("\"UseTakeFocus\"=\"N\"") != std::string::npos) {
        return true;
    }
    return runCommand(environment + "wine reg add 'HKCU\\Software\\Wine\\X11 Driver' /v UseTakeFocus " +
                      "/t REG_SZ /d N /f >/dev/null 2>&1 && " + environment + "wineserver --wait") == 0;
}

std::vector<std::string> command(const std::string& program)
{
    return {"wine", program};
}

std::vector<std::string> command(const std::string& program, const std::string& folder)
{
    // Wine's drive Z: is the Unix root.
    std::string windowsFolder = "Z:" + folder;
    std::replace(windowsFolder.begin(), windowsFolder.end(), '/', '\\');
    return {"wine", "start", "/wait", "/d", windowsFolder, "/unix", program};
}

std::vector<std::string> environment()
{
    return {std::string("WINEPREFIX=") + KRALLO_WINE_PREFIX, "WINEDEBUG=-all",
            "WINEDLLOVERRIDES=mscoree,mshtml="};
}

void stopServer()
{
    const std::string prefix = std::string("WINEPREFIX='") + KRALLO_WINE_PREFIX + "' ";
    runCommand(prefix + "wineserver -k >/dev/null 2>&1; " + prefix +
               "wineserver -w >/dev/null 2>&1");
}

}  // namespace Wine
