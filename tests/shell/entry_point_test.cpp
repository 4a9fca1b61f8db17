// The entry point and the application's life: the instance, start-up failure, the loop.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win32.h"
#include "shell/application.h"
#include "shell/game_application.h"

namespace {

// Stands in for the game and counts the calls that runApplication makes to it. A test sets
// initSucceeds before the run and reads the counters after it, and the third frame posts the quit
// itself, so the loop ends without any outside event.
class CountingApplication : public Application {
public:
    bool init() override
    {
        ++inits;
        return initSucceeds;
    }
    bool shutdown() override
    {
        ++shutdowns;
        // The run test still expects 42 with this false, so a failed shutdown must not replace the
        // quit's code.
        return false;
    }
    bool frame() override
    {
        ++frames;
        // Returning true as well leaves the posted message as the one reason to stop.
        if (frames == 3) {
            PostQuitMessage(42);
        }
        return true;
    }

    bool initSucceeds = true;
    int inits = 0;
    int shutdowns = 0;
    int frames = 0;
};

TEST(EntryPoint, WithoutAnInstanceReturnsMinusOne)
{
    ASSERT_EQ(Application::instance(), nullptr);
    EXPECT_EQ(runApplication(), -1);
}

TEST(EntryPoint, TheInstanceIsRegisteredForTheObjectsLife)
{
    {
        CountingApplication application;
        EXPECT_EQ(Application::instance(), &application);
    }
    EXPECT_EQ(Application::instance(), nullptr);
}

TEST(EntryPoint, AFailedInitReturnsMinusOneWithoutLoopOrShutdown)
{
    CountingApplication application;
    application.initSucceeds = false;
    EXPECT_EQ(runApplication(), -1);
    EXPECT_EQ(application.inits, 1);
    EXPECT_EQ(application.frames, 0);
    EXPECT_EQ(application.shutdowns, 0);
}

TEST(EntryPoint, RunsFramesUntilTheQuitAndReturnsItsCode)
{
    CountingApplication application;
    EXPECT_EQ(runApplication(), 42);
    EXPECT_EQ(application.frames, 3) << "no frame runs once the quit is posted";
    EXPECT_EQ(application.shutdowns, 1);
}

TEST(EntryPointDeathTest, TheGameWithoutADisplayExitsWithMinusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so unsetting the variables does not touch the other
    // tests. An exit status keeps the low eight bits, so -1 arrives as 255.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            GameApplication game;
            std::exit(runApplication());
        },
        ::testing::ExitedWithCode(255), "");
}

}  // namespace
