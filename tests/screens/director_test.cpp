/*
 * Drives a Director frame by frame against a real test window and checks three things: what its
 * input queries answer, in what order it calls the current screen, and which screen it deletes.
 * Scripted screens write their calls into a log owned by the fixture, and tests compare that log
 * with an exact list, so a missing, extra or reordered call fails. Input queries are sampled
 * inside a screen's update, where game code would ask, and the results are carried out through
 * captured locals. A director gets its window through setWindow before its first frame; one test
 * leaves that out on purpose.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/director.h"
#include "screens/screen.h"
#include "support/gl_test_window.h"

namespace {

using Log = std::vector<std::string>;

// A screen that writes every call the director makes on it into a shared log, finishes when
// told to and then names the screen that follows.
class ScriptedScreen : public Screen {
public:
    // The log is held by reference and written to even by the destructor, so it must outlive the
    // screen. The fixture's log does, because directors and screens are locals of the test bodies.
    ScriptedScreen(std::string screenName, Log& sharedLog) : name(std::move(screenName)), log(sharedLog) {}
    // Makes ownership visible: a test can read from the log when a screen was deleted and that it
    // happened once.
    ~ScriptedScreen() override { log.push_back(name + " deleted"); }

    void update(Director& director) override
    {
        // Logged before the callback runs, so anything the callback might add to the log would
        // come after this entry.
        log.push_back(name + " update");
        if (onUpdate) {
            onUpdate(director);
        }
    }
    void draw() override { log.push_back(name + " draw"); }
    bool isDone() override
    {
        log.push_back(name + " isDone");
        return finish;
    }
    Screen* next() override
    {
        log.push_back(name + " next");
        return following;
    }
    void enter() override { log.push_back(name + " enter"); }
    void leave() override { log.push_back(name + " leave"); }

    // Optional; an empty function is skipped. Tests put their input queries here because the
    // answers belong to the frame being run.
    std::function<void(Director&)> onUpdate;
    bool finish = false;
    // Defaults to the screen itself, so setting finish alone makes it hand over to itself. Null
    // means that no screen follows.
    Screen* following = this;

private:
    std::string name;
    Log& log;
};

class DirectorTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the test body be skipped, so no test runs against a window
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(window.ready()); }

    // The frame as the game runs it, presented at the end.
    void frame(Director& director)
    {
        // The screen's work comes first and endFrame closes the frame after it. Tests step time
        // through this helper so that input sent between two calls falls between two complete
        // frames.
        director.frame();
        window.window().endFrame();
    }

    // Shared by the fixture's helpers and the test bodies. As a member it is destroyed after the
    // test's local directors, which were given a pointer to its inner window.
    GlTestWindow window;
    Log log;
};

// One control (a button or a key) seen through the director's edge queries.
struct Control {
    // Also becomes the suffix of the test's name, so it must be unique among the rows and hold
    // only letters, digits and underscores.
    const char* name;
    std::function<void(GlTestWindow&)> press;
    std::function<void(GlTestWindow&)> release;
    std::function<bool(const Director&)> pressed;
    std::function<bool(const Director&)> released;
};

// googletest finds this through the argument's namespace. Without it, a failure would print the
// raw bytes of the struct.
void PrintTo(const Control& control, std::ostream* out)
{
    *out << control.name;
}

class EdgeQueryTest : public DirectorTest, public ::testing::WithParamInterface<Control> {};

// What happens to the control before each frame, and what that frame's update sees.
TEST_P(EdgeQueryTest, ComparesTheLiveStateWithTheEndOfThePreviousFrame)
{
    const Control& control = GetParam();
    enum Input { nothing, down, up, downAndUp, downTwice };
    // No row expects both edges at once: a tap that fits between two frames is spread over two,
    // its press in the first and its release in the second.
    struct Step {
        const char* what;
        Input input;
        bool pressed;
        bool released;
    };
    // The rows run in order on one director, so each depends on the state the row before left
    // behind. Example: after "still up", downAndUp gives pressed in its own frame; the next row
    // sends no input, yet gives released, because the control counted as down in the frame before.
    // Inserting or moving a row changes what its neighbours must expect.
    const Step steps[] = {
        {"held before the first frame: the snapshot starts all up", down, true, false},
        {"still held", nothing, false, false},
        {"still held", nothing, false, false},
        {"let go", up, false, true},
        {"still up", nothing, false, false},
        {"down and up between two frames: the frame after sees the press", downAndUp, true, false},
        {"and the frame after that its release", nothing, false, true},
        {"still up", nothing, false, false},
        {"down and up twice between two frames: one press", downTwice, true, false},
        {"its release", nothing, false, true},
        {"down again", down, true, false},
        {"down again without an up in between: no new press", down, false, false},
        {"let go", up, false, true},
    };
    // Handed to the director, which deletes it; the test must not.
    auto* screen = new ScriptedScreen("A", log);
    bool pressedSeen = false;
    bool releasedSeen = false;
    screen->onUpdate = [&](Director& director) {
        pressedSeen = control.pressed(director);
        releasedSeen = control.released(director);
    };
    Director director(screen);
    director.setWindow(&window.window());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The loop also runs once for nothing, where neither branch below is taken.
        const int presses = step.input == downTwice ? 2 : 1;
        for (int i = 0; i < presses; ++i) {
            if (step.input == down || step.input == downAndUp || step.input == downTwice) {
                control.press(window);
            }
            if (step.input == up || step.input == downAndUp || step.input == downTwice) {
                control.release(window);
            }
        }
        frame(director);
        EXPECT_EQ(pressedSeen, step.pressed);
        EXPECT_EQ(releasedSeen, step.released);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, EdgeQueryTest,
    ::testing::Values(
        Control{"LeftButton", [](GlTestWindow& w) { w.pressLeft(); }, [](GlTestWindow& w) { w.releaseLeft(); },
                [](const Director& d) { return d.leftPressed(); },
                [](const Director& d) { return d.leftReleased(); }},
        Control{"RightButton", [](GlTestWindow& w) { w.pressRight(); },
                [](GlTestWindow& w) { w.releaseRight(); },
                [](const Director& d) { return d.rightPressed(); },
                [](const Director& d) { return d.rightReleased(); }},
        Control{"KeyA", [](GlTestWindow& w) { w.pressKey(0x41); }, [](GlTestWindow& w) { w.releaseKey(0x41); },
                [](const Director& d) { return d.keyPressed(0x41); },
                [](const Director& d) { return d.keyReleased(0x41); }},
        Control{"KeyEscape", [](GlTestWindow& w) { w.pressKey(27); }, [](GlTestWindow& w) { w.releaseKey(27); },
                [](const Director& d) { return d.keyPressed(27); },
                [](const Director& d) { return d.keyReleased(27); }}),
    [](const ::testing::TestParamInfo<Control>& row) { return std::string(row.param.name); });

TEST_F(DirectorTest, LiveQueriesReadTheWindowAsItIsNow)
{
    auto* screen = new ScriptedScreen("A", log);
    Point position;
    bool keyDown = false;
    // Starts as the opposite of the expected answer, so the check fails if update never ran.
    bool otherKeyDown = true;
    screen->onUpdate = [&](Director& director) {
        position = director.mousePosition();
        keyDown = director.isKeyDown(0x41);
        otherKeyDown = director.isKeyDown(0x42);
    };
    Director director(screen);
    director.setWindow(&window.window());
    window.moveMouse(123, 456);
    window.pressKey(0x41);
    frame(director);
    EXPECT_EQ(position.x, 123);
    EXPECT_EQ(position.y, 456);
    EXPECT_TRUE(keyDown);
    EXPECT_FALSE(otherKeyDown);

    // The key is deliberately not pressed again: the second frame must still report it down from
    // the first press.
    window.moveMouse(7, 9);
    frame(director);
    EXPECT_EQ(position.x, 7);
    EXPECT_EQ(position.y, 9);
    EXPECT_TRUE(keyDown) << "held, not only in the frame it went down";
}

TEST_F(DirectorTest, AKeyTappedBetweenTwoFramesIsDownInTheFrameAfter)
{
    auto* screen = new ScriptedScreen("A", log);
    // One entry per frame, so the comparison also checks that update ran exactly three times.
    std::vector<bool> escapeDown;
    screen->onUpdate = [&](Director& director) { escapeDown.push_back(director.isKeyDown(27)); };
    Director director(screen);
    director.setWindow(&window.window());
    frame(director);
    window.pressKey(27);
    window.releaseKey(27);
    frame(director);
    frame(director);
    EXPECT_EQ(escapeDown, (std::vector<bool>{false, true, false}));
}

TEST_F(DirectorTest, TheSecondPressOfADoubleClickBetweenTwoFramesIsNoPress)
{
    auto* screen = new ScriptedScreen("A", log);
    std::vector<std::pair<bool, bool>> seen;  // pressed, released
    screen->onUpdate = [&](Director& director) {
        seen.emplace_back(director.leftPressed(), director.leftReleased());
    };
    Director director(screen);
    director.setWindow(&window.window());
    frame(director);
    // A quick double click, all four messages before one frame, then the frames after it.
    window.pressLeft();
    window.releaseLeft();
    // Windows sends this message in place of a second button-down when a double click is
    // recognised, so it is handed straight to the window's handler here.
    window.window().handleMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    window.releaseLeft();
    frame(director);
    frame(director);
    frame(director);
    // The first pair is the idle frame before the clicks. The next two are the press and release
    // of the first click, and the last shows that the second click is not saved up for later
    // frames.
    const std::vector<std::pair<bool, bool>> expected = {
        {false, false}, {true, false}, {false, true}, {false, false}};
    EXPECT_EQ(seen, expected);
    // The double click alone, its first press long gone: nothing at all.
    seen.clear();
    // Sent without a first click, so a press seen here could come only from the double-click
    // message.
    window.window().handleMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    window.releaseLeft();
    frame(director);
    frame(director);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {false, false}}));
}

TEST_F(DirectorTest, HandsOverAfterTheFinishingScreenHasDrawnItsFrame)
{
    struct Case {
        const char* what;
        bool toItself;
        Log handOverFrame;
        Log frameAfter;
    };
    const Case cases[] = {
        {"to another screen",
         false,
         {"A update", "A draw", "A isDone", "A next", "A leave", "B enter"},
         {"B update", "B draw", "B isDone"}},
        {"to the same screen: entered again, never left",
         true,
         {"A update", "A draw", "A isDone", "A next", "A enter"},
         {"A update", "A draw", "A isDone"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Also drops the "B deleted" that the previous round's b wrote when it went out of scope,
        // after that round's last clear.
        log.clear();
        // As in the game, the screens that follow belong to the first, not to the director.
        auto b = std::make_unique<ScriptedScreen>("B", log);
        auto* a = new ScriptedScreen("A", log);
        {
            // The inner block ends the director while b is still alive, so the log then shows just
            // what the director itself deletes.
            Director director(a);
            director.setWindow(&window.window());
            frame(director);
            EXPECT_EQ(log, (Log{"A update", "A draw", "A isDone"})) << "the first screen is never entered";

            log.clear();
            a->finish = true;
            a->following = test.toItself ? a : static_cast<Screen*>(b.get());
            frame(director);
            EXPECT_EQ(log, test.handOverFrame);

            log.clear();
            // Without this, the case that returns to A would hand over again in the next frame and
            // log "A next" and "A enter" once more.
            a->finish = false;
            frame(director);
            EXPECT_EQ(log, test.frameAfter);
            EXPECT_EQ(director.currentScreen(), test.toItself ? static_cast<Screen*>(a) : b.get());
            log.clear();
        }
        EXPECT_EQ(log, (Log{"A deleted"})) << "the first screen goes with the director, whichever is current";
        log.clear();
    }
}

TEST_F(DirectorTest, NoFollowingScreenPostsTheQuitInThatFrame)
{
    auto* a = new ScriptedScreen("A", log);
    // Held by pointer so that the test can destroy it at a chosen moment and read the log
    // afterwards.
    auto director = std::make_unique<Director>(a);
    director->setWindow(&window.window());
    frame(*director);
    EXPECT_FALSE(takeQueuedMessages()) << "no quit while a screen runs";

    log.clear();
    a->finish = true;
    a->following = nullptr;
    frame(*director);
    EXPECT_EQ(log, (Log{"A update", "A draw", "A isDone", "A next"})) << "drawn, and not left";
    EXPECT_EQ(director->currentScreen(), nullptr);
    // Window messages already waiting (painting, focus) come out before the quit.
    MSG message{};
    bool quit = false;
    // Takes messages off the queue without dispatching them, until the quit turns up or the queue
    // is empty. The loop stops at the quit, so message still holds it for the exit code check
    // below.
    while (!quit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        quit = message.message == WM_QUIT;
    }
    // Fatal, because without a quit the message holds something else and its wParam would mean
    // nothing.
    ASSERT_TRUE(quit);
    EXPECT_EQ(message.wParam, 0u) << "the exit code";

    log.clear();
    director.reset();
    EXPECT_EQ(log, (Log{"A deleted"})) << "no screen is current, yet none is left behind";
}

TEST_F(DirectorTest, WithoutAWindowAFrameDoesNothing)
{
    auto* a = new ScriptedScreen("A", log);
    // Real input goes to the fixture's window, which this director is never given, so the queries
    // below must answer false even though the controls are down.
    window.pressLeft();
    window.pressKey(0x41);
    {
        Director director(a);
        director.frame();
        director.frame();
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(director.leftPressed());
        EXPECT_FALSE(director.leftReleased());
        EXPECT_FALSE(director.rightPressed());
        EXPECT_FALSE(director.keyPressed(0x41));
        EXPECT_FALSE(director.keyReleased(0x41));
        EXPECT_FALSE(director.isKeyDown(0x41));
        EXPECT_EQ(director.mousePosition().x, 0);

        // Declared after the other director and so destroyed first. It has no screen to delete and
        // adds nothing to the log, which leaves "A deleted" as the single entry.
        Director empty(nullptr);
        empty.frame();
        EXPECT_FALSE(takeQueuedMessages()) << "no screen, but no window either: no quit";
    }
    EXPECT_EQ(log, (Log{"A deleted"}));
}

}  // namespace
