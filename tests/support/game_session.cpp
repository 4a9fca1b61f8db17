/*
 * Drives the running game through X and judges from captured pictures whether it has handled the
 * input. showPointerAt moves the pointer and polls until the cross-hair is drawn there; proveFrame
 * does so twice, aside and back, and clicks and keys call it after what they send. It returns to
 * the position last recorded, so the pointer must have been placed first, which awaitWindow does
 * at the start. A start that fails leaves window at 0, and ready() reports that.
 */
#include "support/game_session.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <thread>

#include "support/driver_facts.h"
#include "support/wine.h"
#include "support/x_input.h"

using namespace std::chrono_literals;

namespace {

// The pause between two looks inside a bounded poll.
constexpr auto pollPause = 10ms;
// How long one step may take to show: far beyond a frame, for a loaded machine with two cores.
constexpr auto stepBound = 20s;
// The first frame may take much longer, above all under Wine.
constexpr auto nativeStartBound = 30s;
constexpr auto wineStartBound = 90s;
bool light(const XDisplay::Picture& picture, int x, int y)
{
    const int floor = driverFacts().crosshairFloor;
    return picture.channel(x, y, 0) >= floor && picture.channel(x, y, 1) >= floor &&
           picture.channel(x, y, 2) >= floor;
}

// A name for the files of the running test: "Suite.Name" with no slashes.
std::string currentTestName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info == nullptr ? "no-test"
                                       : std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which would act as folder separators in a
    // path.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

}  // namespace

GameSession::GameSession(Build build) : which(build)
{
    work.addPictures();
    if (which == Build::wine) {
        // A server left by an earlier run would bring its dead display along.
        Wine::stopServer();
        if (!Wine::preparePrefix()) {
            // window is still 0 here, so the session reports that it is not ready.
            return;
        }
        program = std::make_unique<ProgramProcess>(
            Wine::command(KRALLO_WINDOWS_EXE, work.path().string()), work.path().string(),
            Wine::environment());
    } else {
        program = std::make_unique<ProgramProcess>(std::vector<std::string>{KRALLO_PROGRAM},
                                                   work.path().string());
    }
    awaitWindow(which == Build::wine ? wineStartBound : nativeStartBound);
}

// Counts as native whatever the command runs, so the destructor stops no Wine server and
// screenshots get no suffix.
GameSession::GameSession(const Launch& launch) : which(Build::native)
{
    program = std::make_unique<ProgramProcess>(
        launch.command, launch.folder.empty() ? work.path().string() : launch.folder,
        launch.environment);
    awaitWindow(launch.startBound);
}

void GameSession::awaitWindow(std::chrono::milliseconds startBound)
{
    const auto found = display.findWindow("Krallo", startBound);
    if (!found) {
        std::cerr << "no window titled Krallo within " << startBound.count() / 1000 << " s\n";
        return;
    }
    const auto [width, height] = display.size(*found);
    // The window and its size must be set before the pointer is placed, as pixelX, pixelY and
    // showPointerAt work from them.
    window = *found;
    clientWidth = width;
    clientHeight = height;
    XInput::focus(window);
    // The pointer starts in the bottom right corner, over no menu item; the game is ready once a
    // frame draws it there.
    if (showPointerAt(pixelX(0.9f), pixelY(-0.9f), startBound) != Seen::shown) {
        window = 0;
    }
}

GameSession::~GameSession()
{
    // The program goes first, while the server it may run on is still up.
    program.reset();
    if (which == Build::wine) {
        Wine::stopServer();
    }
}

int GameSession::pixelX(float x) const
{
    // In a window 640 wide, -1 gives 0 and 0.9 gives 608; 1 gives 640, just past the last column.
    return static_cast<int>(std::lround((x + 1.0f) / 2.0f * static_cast<float>(clientWidth)));
}

int GameSession::pixelY(float y) const
{
    // The game's y grows upwards and pixel rows grow downwards: at a height of 480, 0.5 gives row
    // 120 and -0.9 gives row 456.
    return static_cast<int>(std::lround((1.0f - y) / 2.0f * static_cast<float>(clientHeight)));
}

bool GameSession::pointAt(float x, float y)
{
    const int x0 = pixelX(x);
    const int y0 = pixelY(y);
    // A cross-hair that is already there shows nothing new: the pointer steps aside and back, so
    // that what is seen is a frame drawn after the call.
    if (pointerPlaced && x0 == pointerX && y0 == pointerY) {
        return proveFrame() == Seen::shown;
    }
    return showPointerAt(x0, y0, stepBound) == Seen::shown;
}

bool GameSession::clickAt(float x, float y, Press press)
{
    if (!pointAt(x, y)) {
        return false;
    }
    Seen seen = Seen::missed;
    if (press == Press::quick) {
        seen = XInput::tap(1) ? proveFrame() : Seen::missed;
        if (seen == Seen::shown) {
            XInput::pressSeen();
        }
    } else {
        // The pointer steps aside and back while the button is down, so the release comes
        // where the press was.
        seen = XInput::buttonDown(1) ? proveFrame() : Seen::missed;
        if (seen == Seen::shown) {
            XInput::pressSeen();
        }
        // Released even when the press was not seen, so that the button does not stay down for
        // later steps.
        const bool released = XInput::buttonUp(1);
        if (seen == Seen::shown) {
            seen = released ? proveFrame() : Seen::missed;
        }
    }
    // Both shown and ended count as success.
    return seen != Seen::missed;
}

bool GameSession::key(const std::string& names, Press press)
{
    if (!XInput::focus(window)) {
        return false;
    }
    std::size_t start = 0;
    while (start < names.size()) {
        // The last name has no space after it, so npos is cut to the string's length. For "a
        // Return" the ends are 1 and 8, and start then becomes 9, which stops the loop.
        const std::size_t end = std::min(names.find(' ', start), names.size());
        const std::string name = names.substr(start, end - start);
        start = end + 1;
        if (name.empty()) {
            // Two spaces in a row give an empty name.
            continue;
        }
        Seen seen = Seen::missed;
        if (press == Press::quick) {
            seen = XInput::tapKey(name) ? proveFrame() : Seen::missed;
        } else {
            seen = XInput::keyDown(name) ? proveFrame() : Seen::missed;
            // As with the button, the key goes up even if its press was not seen.
            const bool released = XInput::keyUp(name);
            if (seen == Seen::shown) {
                seen = released ? proveFrame() : Seen::missed;
            }
        }
        if (seen != Seen::shown) {
            // When the program has ended, the names still left are not sent and the call succeeds.
            return seen == Seen::ended;
        }
    }
    return true;
}

XDisplay::Picture GameSession::capture()
{
    return display.capture(window);
}

bool GameSession::waitForPicture(const std::function<bool(const XDisplay::Picture&)>& holds,
                                 std::chrono::milliseconds timeout)
{
    XDisplay::Picture last;
    // The picture is kept as it is tested, so that a failure can save the very one that was judged
    // last.
    if (pollUntil([&] { return holds(last = capture()); }, timeout)) {
        return true;
    }
    keepLastSeen(last, "the picture the test waits for");
    return false;
}

double GameSession::brightIn(const XDisplay::Picture& picture, float left, float bottom,
                             float right, float top, int floor) const
{
    // The top edge has the smaller pixel row, so it goes before the bottom.
    return brightShare(picture, pixelX(left), pixelY(top), pixelX(right), pixelY(bottom), floor);
}

void GameSession::saveScreenshot(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(KRALLO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string suffix = which == Build::wine ? "-windows" : "";
    writePng((folder / (name + suffix + ".png")).string(), capture());
}

std::optional<int> GameSession::waitForExit(std::chrono::milliseconds timeout)
{
    if (!program) {
        return std::nullopt;
    }
    const auto status = program->waitForExit(timeout);
    // No status can mean that the time ran out or that a signal ended the program; only the second
    // is reported here.
    if (!status && program->endSignal() != 0) {
        std::cerr << "the program was ended by signal " << program->endSignal() << "\n";
    }
    return status;
}

void GameSession::requestClose()
{
    if (window != 0) {
        display.requestClose(window);
    }
}

GameSession::Seen GameSession::showPointerAt(int x, int y, std::chrono::milliseconds timeout)
{
    // Recorded before the move, since proveFrame takes its home position from here.
    pointerX = x;
    pointerY = y;
    pointerPlaced = true;
    if (!XInput::moveTo(window, x, y)) {
        return ended() ? Seen::ended : Seen::missed;
    }
    XDisplay::Picture last;
    bool gone = false;
    const bool shown = pollUntil(
        [&] {
            last = capture();
            if (crosshairAt(last, x, y)) {
                return true;
            }
            // Ends the poll as soon as the program is gone instead of using up the timeout; gone
            // then tells this from a cross-hair that was seen. The picture is checked first, so a
            // cross-hair in it wins.
            gone = ended();
            return gone;
        },
        timeout);
    if (gone) {
        return Seen::ended;
    }
    if (!shown) {
        keepLastSeen(last, "the pointer at pixel (" + std::to_string(x) + ", " +
                               std::to_string(y) + ")");
        return Seen::missed;
    }
    return Seen::shown;
}

GameSession::Seen GameSession::proveFrame()
{
    const int homeX = pointerX;
    const int homeY = pointerY;
    const DriverFacts& facts = driverFacts();
    // Scales the step to the window: 20 pixels at a design width of 800 would be 40 in a window
    // 1600 wide.
    const int step = facts.stepAsidePixels * clientWidth / facts.designWidth;
    // Steps towards the middle, so that the pointer stays inside the window near either edge.
    const int asideX = homeX < clientWidth / 2 ? homeX + step : homeX - step;
    const Seen aside = showPointerAt(asideX, homeY, stepBound);
    // A picture of the cross-hair at home could be an old one, so the way back counts only after
    // the frame aside was seen.
    return aside == Seen::shown ? showPointerAt(homeX, homeY, stepBound) : aside;
}

bool GameSession::ended()
{
    // A program that was never started counts as ended too.
    return !program || !program->running() || !display.windowExists(window);
}

void GameSession::keepLastSeen(const XDisplay::Picture& picture, const std::string& awaited)
{
    const std::filesystem::path folder =
        std::filesystem::path(KRALLO_BINARY_DIR) / "screenshots" / "last-seen";
    std::filesystem::create_directories(folder);
    // The counter keeps several failures in one session from overwriting each other.
    const auto path = folder / (currentTestName() + "-" + std::to_string(++keptPictures) + ".png");
    // A width of 0 means that no picture was captured.
    if (picture.width > 0 && writePng(path.string(), picture)) {
        std::cerr << "Not seen in time: " << awaited << "; the last picture seen is " << path
                  << "\n";
    } else {
        std::cerr << "Not seen in time: " << awaited << "; no picture of the window\n";
    }
}

bool crosshairAt(const XDisplay::Picture& picture, int x, int y)
{
    // A point outside the picture has no row or column to check.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
        return false;
    }
    for (int row = 0; row < picture.height; ++row) {
        if (!light(picture, x, row)) {
            return false;
        }
    }
    for (int column = 0; column < picture.width; ++column) {
        if (!light(picture, column, y)) {
            return false;
        }
    }
    return true;
}

bool pollUntil(const std::function<bool()>& holds, std::chrono::milliseconds timeout)
{
    // The steady clock is not moved by changes to the system's time.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Asked before the deadline is checked, so even a timeout of 0 gets one look, and the last
        // sleep is followed by another.
        if (holds()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(pollPause);
    }
}

std::vector<GameSession::Build> gameBuilds()
{
#ifdef KRALLO_HAVE_WINDOWS_EXE
    return {GameSession::Build::native, GameSession::Build::wine};
#else
    return {GameSession::Build::native};
#endif
}

// GoogleTest finds this function by its name and uses it to print the parameter in messages.
void PrintTo(GameSession::Build build, std::ostream* out)
{
    *out << (build == GameSession::Build::wine ? "krallo.exe under Wine" : "the Linux program");
}

// GoogleTest allows only letters, digits and underscores in these names, so PrintTo's wording
// would not do.
std::string gameBuildName(const ::testing::TestParamInfo<GameSession::Build>& info)
{
    return info.param == GameSession::Build::wine ? "Windows" : "Linux";
}
