// The real program on a display that refuses it an OpenGL context: it ends at once with -1 and
// says nothing, as after every other failed start.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/program_process.h"
#include "support/work_folder.h"

namespace {

TEST(RefusedContext, TheProgramEndsWithMinusOneAndNoText)
{
    WorkFolder folder;
    folder.addPictures();
    const auto errors = folder.path() / "errors.txt";
    // NOTE: the test display's GLX takes no indirect contexts, so Mesa asked for one (the way of
    // remote displays) is refused with an X error.
    const int status = runCommand("cd '" + folder.path().string() +
                                  "' && LIBGL_ALWAYS_INDIRECT=1 timeout 60 '" KRALLO_PROGRAM
                                  "' >'" + errors.string() + "' 2>&1");
    if (status == 124) {
        GTEST_SKIP() << "this display gave an indirect context: nothing was refused";
    }
    std::ifstream file(errors);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(status, 255);
    EXPECT_EQ(text, "");
}

}  // namespace
