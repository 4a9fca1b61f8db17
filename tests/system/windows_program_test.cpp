// krallo.exe, the Windows build, under Wine on the X display.

#ifdef KRALLO_HAVE_WINDOWS_EXE

#include <gtest/gtest.h>

#include "support/program_process.h"
#include "support/wine.h"
#include "support/work_folder.h"
#include "support/x_display.h"

using namespace std::chrono_literals;

namespace {

class WindowsProgram : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so one prepared prefix serves every test added to
    // this fixture.
    static void SetUpTestSuite() { ASSERT_TRUE(Wine::preparePrefix()); }
};

TEST_F(WindowsProgram, OpensItsWindowAndEndsWithZeroOnClose)
{
    // Declared before the program and so destroyed after it: the folder object outlives the
    // process that runs in it.
    WorkFolder folder;
    folder.addPictures();
    ProgramProcess program(Wine::command(KRALLO_WINDOWS_EXE), folder.path().string(),
                           Wine::environment());
    XDisplay display;
    const auto window = display.findWindow("Krallo", 60s);
    // Ends the test here, since dereferencing an empty optional below would be undefined.
    ASSERT_TRUE(window.has_value()) << "no window titled Krallo";
    display.requestClose(*window);
    EXPECT_EQ(program.waitForExit(30s), 0);
}

}  // namespace

#endif
