#include "support/wine.h"

#include <algorithm>
#include <filesystem>

#include "support/program_process.h"

namespace Wine {

bool preparePrefix()
{
    const std::filesystem::path prefix = KRALLO_WINE_PREFIX;
    if (std::filesystem::exists(prefix / "system.reg")) {
        return true;
    }
    // No .NET or HTML engine: the game needs neither, and their installers would ask to download.
    const std::string environment = "WINEPREFIX='" + prefix.string() +
                                    "' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' ";
    return runCommand(environment + "wineboot --init >/dev/null 2>&1 && " + environment +
                      "wineserver --wait") == 0;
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
