#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/picture_shares.h"
#include "support/program_process.h"
#include "support/work_folder.h"
#include "support/x_display.h"

// The real game, started in a working folder of its own with the pictures in it, either the
// Linux program or krallo.exe under Wine, with helpers to point, click and look in the window's
// own coordinates: normalised device coordinates from -1 to 1, as the game draws.
//
// Nothing here sleeps in place of a frame. Every step waits, with a bound, for a picture that
// proves the game has seen it: the cross-hair the game draws at the pointer shows that a frame
// read the new position, and since X delivers input in order, a frame that draws the pointer
// after a small move made behind a press, a release or a key has seen that too. When a bound
// runs out the step fails, says so on the standard error and keeps the last picture it saw
// under screenshots/last-seen/ in the build tree.
class GameSession {
public:
    enum class Build { native, wine };
    // How a button or key goes down and up: held over several frames, as a deliberate press,
    // or down and up at once, as a quick tap that may fall within a single frame.
    enum class Press { held, quick };

    // A program started by a command line of its own, such as an installed game's launcher,
    // with `environment` added ("NAME=value"; "NAME=" removes NAME), in `folder` or, when that
    // is empty, in an empty folder of the session's own; its first frame may take `startBound`.
    struct Launch {
        std::vector<std::string> command;
        std::vector<std::string> environment;
        std::string folder;
        std::chrono::milliseconds startBound = std::chrono::seconds(30);
    };

    explicit GameSession(Build build);
    explicit GameSession(const Launch& launch);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    // Ends the program if it still runs; under Wine, ends the Wine server too, so that the next
    // run starts one of its own on its own display.
    ~GameSession();

    // False when the program or its window did not come up, or no frame was seen.
    bool ready() const { return window != 0; }
    Build build() const { return which; }
    // The session's own working folder, where the program runs unless launched elsewhere.
    const WorkFolder& folder() const { return work; }
    int width() const { return clientWidth; }
    int height() const { return clientHeight; }

    // The client pixel of a point given in the game's coordinates.
    int pixelX(float x) const;
    int pixelY(float y) const;

    // Moves the pointer and waits until a frame drawn after the call shows the cross-hair there.
    bool pointAt(float x, float y);
    // Points at (x, y), then presses and releases the left button there, each edge proven by a
    // frame (a held press), or both sent at once and the frame after them seen (a quick one).
    // Also true when the program ended after the press, as "quit" does. A click at the spot of
    // the one before waits until it cannot make a double click with it (see x_input.h).
    bool clickAt(float x, float y, Press press = Press::held);
    // Types the keys named, one after the other: "a n n Return".
    bool key(const std::string& names, Press press = Press::held);

    XDisplay::Picture capture();
    // Looks at the window again and again until `holds` is true of what it shows, for up to
    // `timeout`: the game answers input within a few frames, but frames are slow on a busy
    // machine.
    bool waitForPicture(const std::function<bool(const XDisplay::Picture&)>& holds,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The share of pixels with all three channels at least `floor` in a box given in the
    // game's coordinates.
    double brightIn(const XDisplay::Picture& picture, float left, float bottom, float right,
                    float top, int floor) const;
    // Keeps a picture of the window in the build tree, under screenshots/NAME.png (with
    // "-windows" after the name for krallo.exe).
    void saveScreenshot(const std::string& name);

    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    void requestClose();

private:
    enum class Seen { shown, ended, missed };

    // Finds the window, gives it the keyboard and waits for the first frame that draws the
    // pointer; the session is not ready when any of it fails.
    void awaitWindow(std::chrono::milliseconds startBound);
    // Moves the pointer to client pixel (x, y) and waits for a frame that draws it there.
    Seen showPointerAt(int x, int y, std::chrono::milliseconds timeout);
    // Proves that a frame has handled all input sent so far: the pointer steps aside, then back.
    Seen proveFrame();
    bool ended();
    // Gives the game's window the keyboard: under Wine through the window manager, which makes
    // it the active window as Wine's X11 driver expects (see window_manager.h).
    bool giveKeyboard();
    // Under Wine, writes what the test did into Wine's trace of the test (see wine.h).
    void noteForWine(const std::string& line);
    void keepLastSeen(const XDisplay::Picture& picture, const std::string& awaited);

    Build which;
    WorkFolder work;
    XDisplay display;
    std::unique_ptr<ProgramProcess> program;
    unsigned long window = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int pointerX = 0;
    int pointerY = 0;
    bool pointerPlaced = false;
    int keptPictures = 0;
};

// Whether the picture shows the game's cross-hair through client pixel (x, y): a light line
// down the whole of column x and across the whole of row y.
bool crosshairAt(const XDisplay::Picture& picture, int x, int y);

// Asks `holds` again and again, a short pause apart, until it is true or `timeout` has passed.
bool pollUntil(const std::function<bool()>& holds,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The builds under test: the Linux program, and krallo.exe under Wine where it was built.
std::vector<GameSession::Build> gameBuilds();
void PrintTo(GameSession::Build build, std::ostream* out);
std::string gameBuildName(const ::testing::TestParamInfo<GameSession::Build>& info);
