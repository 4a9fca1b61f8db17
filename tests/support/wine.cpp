#include "support/wine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <gtest/gtest.h>

#include "support/last_seen.h"
#include "support/program_process.h"
#include "support/window_manager.h"

namespace fs = std::filesystem;

namespace {

// No .NET or HTML engine: the game needs neither, and their installers would ask to download.
// No menu builder: see wine.h.
constexpr const char* dllOverrides = "mscoree,mshtml=;winemenubuilder.exe=d";
// Wine's debug channels of the trace: the X events its X11 driver takes (focus, input, mapping),
// what the driver does with windows and focus, and the activation, focus and foreground changes
// of the windows, each line with its time and process.
constexpr const char* traceChannels = "+timestamp,+pid,+event,+x11drv,+win,+msg";

fs::path traceFile(const ::testing::TestInfo* test)
{
    return fs::path(KRALLO_BINARY_DIR) / "wine-traces" / (testFileName(test) + ".log");
}

// The environment as a shell's prefix of assignments.
std::string environmentLine()
{
    std::string line;
    for (const std::string& entry : Wine::environment()) {
        const auto equals = entry.find('=');
        line += entry.substr(0, equals + 1) + "'" + entry.substr(equals + 1) + "' ";
    }
    return line;
}

// Runs `arguments` with Wine's trace channels on and its standard error added to the running
// test's trace.
std::vector<std::string> traced(std::vector<std::string> arguments)
{
    const fs::path trace = traceFile(::testing::UnitTest::GetInstance()->current_test_info());
    fs::create_directories(trace.parent_path());
    arguments.insert(arguments.begin(),
                     {"sh", "-c", std::string("WINEDEBUG=") + traceChannels + " exec \"$@\" 2>>\"$0\"",
                      trace.string()});
    return arguments;
}

// Keeps the trace of a test that failed beside its pictures, and removes that of one that passed.
class TraceKeeper : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        std::error_code error;
        fs::remove(traceFile(&test), error);
    }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        const fs::path trace = traceFile(&test);
        std::error_code error;
        if (!fs::exists(trace, error)) {
            return;
        }
        if (test.result() == nullptr || !test.result()->Failed()) {
            fs::remove(trace, error);
            return;
        }
        const fs::path kept = lastSeenFolder() / (testFileName(&test) + "-wine-trace.log");
        fs::rename(trace, kept, error);
        std::cerr << "Wine's trace of the failed test is " << (error ? trace : kept) << "\n";
    }
};

[[maybe_unused]] const bool traceKeeperAdded = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TraceKeeper);
    return true;
}();

}  // namespace

namespace Wine {

bool preparePrefix()
{
    const fs::path prefix = KRALLO_WINE_PREFIX;
    const std::string environment = environmentLine();
    if (!fs::exists(prefix / "system.reg") &&
        runCommand(environment + "wineboot --init >/dev/null 2>&1 && " + environment +
                   "wineserver --wait") != 0) {
        return false;
    }
    return WindowManager::ensureRunning();
}

std::vector<std::string> command(const std::string& program)
{
    return traced({"wine", program});
}

std::vector<std::string> command(const std::string& program, const std::string& folder)
{
    // Wine's drive Z: is the Unix root.
    std::string windowsFolder = "Z:" + folder;
    std::replace(windowsFolder.begin(), windowsFolder.end(), '/', '\\');
    return traced({"wine", "start", "/wait", "/d", windowsFolder, "/unix", program});
}

std::vector<std::string> environment()
{
    return {std::string("WINEPREFIX=") + KRALLO_WINE_PREFIX, "WINEDEBUG=-all",
            std::string("WINEDLLOVERRIDES=") + dllOverrides};
}

void note(const std::string& line)
{
    const fs::path trace = traceFile(::testing::UnitTest::GetInstance()->current_test_info());
    if (fs::exists(trace)) {
        std::ofstream(trace, std::ios::app) << "test: " << line << "\n";
    }
}

void stopServer()
{
    const std::string prefix = std::string("WINEPREFIX='") + KRALLO_WINE_PREFIX + "' ";
    runCommand(prefix + "wineserver -k >/dev/null 2>&1; " + prefix +
               "wineserver -w >/dev/null 2>&1");
}

}  // namespace Wine
