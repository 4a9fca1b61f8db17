// Real X input reaching the shell's key table and mouse state: through the layer on Linux, and
// through Win32 as the Windows build of the same probe runs under Wine. Both answer every table
// the same way.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <thread>

#include "support/program_process.h"
#include "support/wine.h"
#include "support/work_folder.h"
#include "support/x_display.h"
#include "support/x_input.h"

using namespace std::chrono_literals;

namespace {

enum class Probe { linux, windows };

std::vector<Probe> probes()
{
    std::vector<Probe> all{Probe::linux};
#ifdef KRALLO_WINDOWS_INPUT_PROBE
    all.push_back(Probe::windows);
#endif
    return all;
}

std::string probeName(const ::testing::TestParamInfo<Probe>& info)
{
    return info.param == Probe::windows ? "Windows" : "Linux";
}

// F9 is tapped after each action: once its release is reported, everything the action caused
// has been reported before it, since the probe takes its input in order.
constexpr const char* sentinelKey = "F9";
constexpr const char* sentinelDown = "key 120 1\n";
constexpr const char* sentinelUp = "key 120 0\n";

class InputProbe : public ::testing::TestWithParam<Probe> {
protected:
    void SetUp() override
    {
        if (GetParam() == Probe::windows) {
#ifdef KRALLO_WINDOWS_INPUT_PROBE
            ASSERT_TRUE(Wine::preparePrefix());
            Wine::stopServer();
            probe = std::make_unique<ProgramProcess>(Wine::command(KRALLO_WINDOWS_INPUT_PROBE),
                                                     folder.path().string(), Wine::environment());
#endif
        } else {
            probe = std::make_unique<ProgramProcess>(std::vector<std::string>{KRALLO_INPUT_PROBE},
                                                     folder.path().string());
        }
        const auto found = display.findWindow("Krallo input probe", GetParam() == Probe::windows ? 60s : 15s);
        ASSERT_TRUE(found.has_value());
        window = *found;
        ASSERT_TRUE(waitFor("ready\n", 30s)) << "the probe said: " << probe->output();
        ASSERT_TRUE(XInput::moveTo(window, 200, 150));
        ASSERT_TRUE(XInput::focus(window));
        ASSERT_TRUE(waitFor("mouse 200 150\n"));
        mark = probe->output().size();
    }

    void TearDown() override
    {
        if (probe && !closed) {
            display.requestClose(window);
            expectExitWithZero(GetParam() == Probe::windows ? 60s : 10s);
        }
        if (GetParam() == Probe::windows) {
            Wine::stopServer();
        }
    }

    // Expects the probe to say that it exits with 0, and to end. NOTE: on a busy machine Wine may
    // end a program's Unix process with SIGKILL as it exits, after the program has given its
    // exit code, which is then lost; under Wine the code the probe said counts.
    void expectExitWithZero(std::chrono::milliseconds bound)
    {
        EXPECT_TRUE(waitFor("exit 0\n", bound)) << "the probe did not say it exits with 0";
        const auto status = probe->waitForExit(bound);
        if (GetParam() == Probe::windows && !status && probe->endSignal() == SIGKILL) {
            return;
        }
        EXPECT_EQ(status, 0);
    }

    // Waits until the probe has reported `line` since the last mark.
    bool waitFor(const std::string& line, std::chrono::milliseconds bound = 10s)
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline) {
            if (probe->output().find(line, mark) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // What the probe reported since the last mark, up to the sentinel tapped after it; the mark
    // then moves past the sentinel.
    std::string reported()
    {
        EXPECT_TRUE(XInput::key(sentinelKey));
        EXPECT_TRUE(waitFor(sentinelUp)) << "the probe never reported the sentinel";
        const std::string& output = probe->output();
        const std::size_t end = output.find(sentinelDown, mark);
        const std::string text = output.substr(mark, end == std::string::npos ? std::string::npos : end - mark);
        mark = output.size();
        return text;
    }

    WorkFolder folder;
    XDisplay display;
    std::unique_ptr<ProgramProcess> probe;
    unsigned long window = 0;
    std::size_t mark = 0;
    bool closed = false;
};

// The lines of a report in sorted order: a chord's keys come up in an order of xdotool's choosing.
std::vector<std::string> sortedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Only the lines that start with `kind` ("mouse", "buttons").
std::string linesOf(const std::string& text, const std::string& kind)
{
    std::string kept;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (text.compare(start, kind.size(), kind) == 0) {
            kept += text.substr(start, end - start) + "\n";
        }
        start = end + 1;
    }
    return kept;
}

struct KeyCase {
    const char* keys;      // as xdotool names them
    const char* reported;  // the lines the key table gives
    bool onLinuxOnly = false;
};
constexpr bool linuxOnly = true;

TEST_P(InputProbe, KeysReachTheKeyTableUnderTheirVirtualKeyCodes)
{
    const KeyCase cases[] = {
        {"a", "key 65 1\nkey 65 0\n"},
        {"shift+b", "key 16 1\nkey 66 1\nkey 66 0\nkey 16 0\n"},  // letters ignore Shift
        {"z", "key 90 1\nkey 90 0\n"},
        {"0", "key 48 1\nkey 48 0\n"},
        {"9", "key 57 1\nkey 57 0\n"},
        {"KP_1", "key 97 1\nkey 97 0\n"},  // the keypad's own codes
        // Under Wine the release of xdotool's keypad "." goes astray with its Num Lock taps.
        {"KP_Decimal", "key 110 1\nkey 110 0\n", linuxOnly},
        {"KP_Enter", "key 13 1\nkey 13 0\n"},  // the same code as the main Enter
        {"KP_Add", "key 107 1\nkey 107 0\n"},
        {"KP_Subtract", "key 109 1\nkey 109 0\n"},
        {"KP_Multiply", "key 106 1\nkey 106 0\n"},
        {"KP_Divide", "key 111 1\nkey 111 0\n"},
        {"Num_Lock Num_Lock", "key 144 1\nkey 144 0\nkey 144 1\nkey 144 0\n"},
        {"space", "key 32 1\nkey 32 0\n"},
        {"Return", "key 13 1\nkey 13 0\n"},
        {"Escape", "key 27 1\nkey 27 0\n"},
        {"BackSpace", "key 8 1\nkey 8 0\n"},
        {"Tab", "key 9 1\nkey 9 0\n"},
        {"Delete", "key 46 1\nkey 46 0\n"},
        {"Insert", "key 45 1\nkey 45 0\n"},
        {"Home", "key 36 1\nkey 36 0\n"},
        {"End", "key 35 1\nkey 35 0\n"},
        {"Prior", "key 33 1\nkey 33 0\n"},
        {"Next", "key 34 1\nkey 34 0\n"},
        {"Left", "key 37 1\nkey 37 0\n"},
        {"Down", "key 40 1\nkey 40 0\n"},
        {"F1", "key 112 1\nkey 112 0\n"},
        {"F12", "key 123 1\nkey 123 0\n"},
        {"Pause", "key 19 1\nkey 19 0\n"},
        {"Caps_Lock Caps_Lock", "key 20 1\nkey 20 0\nkey 20 1\nkey 20 0\n"},
        {"semicolon", "key 186 1\nkey 186 0\n"},
        {"equal", "key 187 1\nkey 187 0\n"},
        {"comma", "key 188 1\nkey 188 0\n"},
        {"minus", "key 189 1\nkey 189 0\n"},
        {"period", "key 190 1\nkey 190 0\n"},
        {"slash", "key 191 1\nkey 191 0\n"},
        {"grave", "key 192 1\nkey 192 0\n"},
        {"bracketleft", "key 219 1\nkey 219 0\n"},
        {"backslash", "key 220 1\nkey 220 0\n"},
        {"bracketright", "key 221 1\nkey 221 0\n"},
        {"apostrophe", "key 222 1\nkey 222 0\n"},
        {"ctrl+c", "key 17 1\nkey 67 1\nkey 67 0\nkey 17 0\n"},
        // Ctrl+Alt, as AltGr sends it, makes plain keys: Alt too is recorded then. xdotool lets
        // go of Ctrl first, while Alt is still down: a system key, so Ctrl stays down in the
        // table. Last, since it leaves Ctrl down.
        {"ctrl+alt+x", "key 17 1\nkey 18 1\nkey 88 1\nkey 88 0\nkey 18 0\n"},
    };
    for (const KeyCase& entry : cases) {
        SCOPED_TRACE(entry.keys);
        if (entry.onLinuxOnly && GetParam() != Probe::linux) {
            continue;
        }
        ASSERT_TRUE(XInput::key(entry.keys));
        std::vector<std::string> lines = sortedLines(reported());
        if (std::string(entry.keys).find("Num_Lock") == std::string::npos) {
            // xdotool presses Num Lock itself where a keypad key needs it: not the row's key.
            std::erase_if(lines, [](const std::string& line) { return line.starts_with("key 144 "); });
        }
        EXPECT_EQ(lines, sortedLines(entry.reported));
    }
}

TEST_P(InputProbe, SystemKeysAreNotRecorded)
{
    // Alt, keys held with Alt, and F10 come as system keys, which the window leaves alone.
    ASSERT_TRUE(XInput::key("alt+x"));
    ASSERT_TRUE(XInput::key("F10"));
    EXPECT_EQ(reported(), "");
}

TEST_P(InputProbe, AltF4ClosesTheWindow)
{
    ASSERT_TRUE(XInput::key("alt+F4"));
    closed = true;
    expectExitWithZero(20s);
}

TEST_P(InputProbe, MovesAndClicksReachTheMouseState)
{
    ASSERT_TRUE(XInput::moveTo(window, 17, 250));
    ASSERT_TRUE(XInput::click(1));
    EXPECT_EQ(reported(), "mouse 17 250\nbuttons 1 0\nbuttons 0 0\n");

    ASSERT_TRUE(XInput::click(3));
    EXPECT_EQ(reported(), "buttons 0 1\nbuttons 0 0\n");

    ASSERT_TRUE(XInput::buttonDown(1));
    ASSERT_TRUE(XInput::moveTo(window, 300, 20));
    ASSERT_TRUE(XInput::buttonUp(1));
    EXPECT_EQ(reported(), "buttons 1 0\nmouse 300 20\nbuttons 0 0\n");
}

TEST_P(InputProbe, LeavingTheWindowReportsNoMovement)
{
    struct Case {
        const char* what;
        bool dragging;
    };
    const Case cases[] = {{"moving out", false}, {"dragging out", true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(XInput::moveTo(window, 380, 150));
        EXPECT_EQ(linesOf(reported(), "mouse"), "mouse 380 150\n");
        if (test.dragging) {
            ASSERT_TRUE(XInput::buttonDown(1));
        }
        // Out past the right edge, down past the bottom, and in again.
        ASSERT_TRUE(XInput::moveTo(window, 450, 150));
        ASSERT_TRUE(XInput::moveTo(window, 450, 350));
        EXPECT_EQ(linesOf(reported(), "mouse"), "") << "a movement outside was reported";
        ASSERT_TRUE(XInput::moveTo(window, 100, 120));
        if (test.dragging) {
            ASSERT_TRUE(XInput::buttonUp(1));
        }
        EXPECT_EQ(linesOf(reported(), "mouse"), "mouse 100 120\n");
    }
}

TEST_P(InputProbe, TheSecondPressOfADoubleClickIsNotRecorded)
{
    // Where nothing was clicked before, so the first press starts a series.
    ASSERT_TRUE(XInput::moveTo(window, 100, 100));
    ASSERT_TRUE(XInput::doubleClick(1));
    EXPECT_EQ(reported(), "mouse 100 100\nbuttons 1 0\nbuttons 0 0\n");
}

TEST_P(InputProbe, LeftRightLeftClickedQuicklyAreThreePresses)
{
    ASSERT_TRUE(XInput::moveTo(window, 60, 200));
    ASSERT_EQ(runCommand("xdotool click 1 click 3 click 1"), 0);
    EXPECT_EQ(reported(), "mouse 60 200\n"
                          "buttons 1 0\nbuttons 0 0\n"
                          "buttons 0 1\nbuttons 0 0\n"
                          "buttons 1 0\nbuttons 0 0\n");
}

INSTANTIATE_TEST_SUITE_P(Probes, InputProbe, ::testing::ValuesIn(probes()), probeName);

}  // namespace
