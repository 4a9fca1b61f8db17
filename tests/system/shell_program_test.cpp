// The real program on the X display, as a person meets it: its window, and the ways it ends.

#include <gtest/gtest.h>

#include <signal.h>

#include "support/program_process.h"
#include "support/work_folder.h"
#include "support/x_display.h"

using namespace std::chrono_literals;

namespace {

// Each test starts the program in a work folder with its pictures, brings about one ending and
// checks the exit status. Two wait for the window before they ask for the end; the third offers no
// display, so the start itself must fail.
TEST(ShellProgram, OpensAnEightHundredBySixHundredWindowAndEndsWithZeroOnClose)
{
    WorkFolder folder;
    folder.addPictures();
    ProgramProcess program({KRALLO_PROGRAM}, folder.path().string());
    ASSERT_TRUE(program.started());
    XDisplay display;
    const auto window = display.findWindow("Krallo", 15s);
    ASSERT_TRUE(window.has_value()) << "no window titled Krallo";
    const auto [width, height] = display.size(*window);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    display.requestClose(*window);
    EXPECT_EQ(program.waitForExit(15s), 0);
}

TEST(ShellProgram, EndsWithZeroOnATerminationSignal)
{
    WorkFolder folder;
    folder.addPictures();
    ProgramProcess program({KRALLO_PROGRAM}, folder.path().string());
    XDisplay display;
    ASSERT_TRUE(display.findWindow("Krallo", 15s).has_value());
    // Sent only once the window is up: before a program handles SIGTERM, the default action kills
    // it, which is no exit with zero.
    program.signal(SIGTERM);
    EXPECT_EQ(program.waitForExit(15s), 0);
}

TEST(ShellProgram, WithoutADisplayExitsWithMinusOne)
{
    WorkFolder folder;
    folder.addPictures();
    // Both are emptied, so that a Wayland session cannot stand in for the missing X display.
    ProgramProcess program({KRALLO_PROGRAM}, folder.path().string(),
                           {"DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(program.waitForExit(15s), 255);  // -1 as an exit status
}

}  // namespace
