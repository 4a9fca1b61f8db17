// Real X input reaching the shell's key table and mouse state, through the layer.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "support/program_process.h"
#include "support/work_folder.h"
#include "support/x_display.h"
#include "support/x_input.h"

using namespace std::chrono_literals;

namespace {

class InputProbe : public ::testing::Test {
protected:
    void SetUp() override
    {
        probe = std::make_unique<ProgramProcess>(std::vector<std::string>{KRALLO_INPUT_PROBE},
                                                 folder.path().string());
        const auto found = display.findWindow("Krallo input probe", 15s);
        ASSERT_TRUE(found.has_value());
        window = *found;
        ASSERT_TRUE(waitFor("ready\n"));
        XInput::moveTo(window, 200, 150);
        XInput::focus(window);
        ASSERT_TRUE(waitFor("mouse 200 150\n"));
        mark = probe->output().size();
    }

    void TearDown() override
    {
        if (probe) {
            display.requestClose(window);
            EXPECT_EQ(probe->waitForExit(10s), 0);
        }
    }

    // Waits until the probe has reported `line` since the last mark.
    bool waitFor(const std::string& line)
    {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (probe->output().find(line, mark) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // What was reported since the last mark, once the probe has been quiet for a moment.
    std::string settledOutput()
    {
        std::this_thread::sleep_for(300ms);
        return probe->output().substr(mark);
    }

    WorkFolder folder;
    XDisplay display;
    std::unique_ptr<ProgramProcess> probe;
    unsigned long window = 0;
    std::size_t mark = 0;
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

struct KeyCase {
    const char* keys;      // as xdotool names them
    const char* reported;  // the lines the key table gives, in order
};

TEST_F(InputProbe, KeysReachTheKeyTableUnderTheirVirtualKeyCodes)
{
    const KeyCase cases[] = {
        {"a", "key 65 1\nkey 65 0\n"},
        {"shift+b", "key 16 1\nkey 66 1\nkey 66 0\nkey 16 0\n"},  // letters ignore Shift
        {"z", "key 90 1\nkey 90 0\n"},
        {"0", "key 48 1\nkey 48 0\n"},
        {"9", "key 57 1\nkey 57 0\n"},
        {"KP_1", "key 97 1\nkey 97 0\n"},  // the keypad's own codes
        {"space", "key 32 1\nkey 32 0\n"},
        {"Return", "key 13 1\nkey 13 0\n"},
        {"Escape", "key 27 1\nkey 27 0\n"},
        {"BackSpace", "key 8 1\nkey 8 0\n"},
        {"Delete", "key 46 1\nkey 46 0\n"},
        {"Left", "key 37 1\nkey 37 0\n"},
        {"Down", "key 40 1\nkey 40 0\n"},
        {"F1", "key 112 1\nkey 112 0\n"},
        {"F12", "key 123 1\nkey 123 0\n"},
        {"ctrl+c", "key 17 1\nkey 67 1\nkey 67 0\nkey 17 0\n"},
    };
    for (const KeyCase& entry : cases) {
        SCOPED_TRACE(entry.keys);
        mark = probe->output().size();
        ASSERT_TRUE(XInput::key(entry.keys));
        EXPECT_EQ(sortedLines(settledOutput()), sortedLines(entry.reported));
    }
}

TEST_F(InputProbe, SystemKeysAreNotRecorded)
{
    // Alt, keys held with Alt, and F10 come as system keys, which the window leaves alone.
    ASSERT_TRUE(XInput::key("alt+x"));
    ASSERT_TRUE(XInput::key("F10"));
    ASSERT_TRUE(XInput::key("q"));  // a plain key after them, so the probe has something to say
    EXPECT_EQ(settledOutput(), "key 81 1\nkey 81 0\n");
}

TEST_F(InputProbe, MovesAndClicksReachTheMouseState)
{
    ASSERT_TRUE(XInput::moveTo(window, 17, 250));
    ASSERT_TRUE(waitFor("mouse 17 250\n"));
    mark = probe->output().size();
    ASSERT_TRUE(XInput::click(1));
    EXPECT_EQ(settledOutput(), "buttons 1 0\nbuttons 0 0\n");

    mark = probe->output().size();
    ASSERT_TRUE(XInput::click(3));
    EXPECT_EQ(settledOutput(), "buttons 0 1\nbuttons 0 0\n");

    mark = probe->output().size();
    ASSERT_TRUE(XInput::buttonDown(1));
    ASSERT_TRUE(XInput::moveTo(window, 300, 20));
    ASSERT_TRUE(XInput::buttonUp(1));
    EXPECT_EQ(settledOutput(), "buttons 1 0\nmouse 300 20\nbuttons 0 0\n");
}

TEST_F(InputProbe, TheSecondPressOfADoubleClickIsNotRecorded)
{
    // Wait out the double-click time of the clicks in SetUp's neighbourhood first.
    std::this_thread::sleep_for(600ms);
    ASSERT_TRUE(XInput::moveTo(window, 100, 100));
    ASSERT_TRUE(waitFor("mouse 100 100\n"));
    mark = probe->output().size();
    ASSERT_EQ(runCommand("xdotool click --repeat 2 --delay 80 1"), 0);
    EXPECT_EQ(settledOutput(), "buttons 1 0\nbuttons 0 0\n");
}

}  // namespace
