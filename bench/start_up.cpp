/*
 * Times a start-up from outside the process that starts up. The parent notes the steady clock,
 * spawns the benchmark again with an argument that names the kind, and reads the child's standard
 * output through a pipe. The child brings up its window, presents a frame, waits for the drawing
 * to finish and prints its own steady clock reading, which the parent subtracts from. Both
 * readings must come from the same clock, which on this platform is shared between processes. The
 * phases kind appends four durations to that line, in the order in which the parent parses them.
 */
#include "start_up.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "floor_frame.h"
#include "resources/drawing.h"
#include "resources/opengl.h"
#include "resources/texture_registry.h"
#include "screens/director.h"
#include "shell/game_application.h"
#include "shell/gl_window.h"

// POSIX leaves this declaration to the program. It hands the parent's environment to the child,
// which needs DISPLAY from it.
extern char** environ;

namespace {

long long steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// main compares its argument with these strings, so they must differ from each other and from the
// benchmark's options.
const char* startUpArgument(StartUp kind)
{
    switch (kind) {
    case StartUp::Game: return "--start-up-game";
    case StartUp::BareWindow: return "--start-up-bare";
    case StartUp::Floor: return "--start-up-floor";
    case StartUp::GamePhases: return "--start-up-phases";
    }
    return "";
}

double measureStartUp(const std::string& program, StartUp kind, StartUpPhases* phases)
{
    int channel[2];
    if (pipe(channel) != 0) {
        return -1.0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, so its printf reaches the parent.
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    // posix_spawn takes non-const argument pointers, so these copies provide writable text that
    // lives through the call.
    std::string argument = startUpArgument(kind);
    std::string name = program;
    char* argv[] = {name.data(), argument.data(), nullptr};

    // Read just before the spawn, so creating the process and loading its libraries count as
    // start-up.
    const long long start = steadyNanoseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or the read loop below would never see the end
    // of the pipe.
    close(channel[1]);
    if (spawned != 0) {
        close(channel[0]);
        return -1.0;
    }
    std::string reply;
    char buffer[64];
    ssize_t n = 0;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) {
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    close(channel[0]);
    int status = 0;
    // Reaps the child after its output is drained. A nonzero exit code, a signal or an empty reply
    // counts as failure.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty()) {
        return -1.0;
    }
    // strtoll leaves `rest` behind the time stamp, and each strtod moves it on by one number.
    char* rest = nullptr;
    const long long presented = std::strtoll(reply.c_str(), &rest, 10);
    if (phases != nullptr) {
        phases->window = std::strtod(rest, &rest);
        phases->pictures = std::strtod(rest, &rest);
        phases->firstFrame = std::strtod(rest, &rest);
        phases->secondFrame = std::strtod(rest, &rest);
    }
    // Nanoseconds to milliseconds: a start at 2000000000 and a frame at 2085000000 give 85.0.
    return static_cast<double>(presented - start) / 1e6;
}

namespace {

// Moves `mark` to now, so successive calls measure adjoining steps with no gap between them.
double millisecondsSince(long long& mark)
{
    const long long now = steadyNanoseconds();
    const double elapsed = static_cast<double>(now - mark) / 1e6;
    mark = now;
    return elapsed;
}

// The steps of the game's start-up written out, timed one by one.
int gameInPhases()
{
    long long mark = steadyNanoseconds();
    GlWindow window;
    Director director;
    if (!window.create("Krallo", WS_CAPTION | WS_SYSMENU, Size{800, 600}, nullptr, nullptr)) {
        return 1;
    }
    director.setWindow(&window);
    if (!window.initGl()) {
        return 1;
    }
    window.setupViewport();
    window.setupGl();
    window.show(SW_SHOW);
    ShowCursor(FALSE);
    // Waits for the OpenGL work issued so far, so that it is charged to this step and not to the
    // next.
    glFinish();
    const double windowTime = millisecondsSince(mark);
    director.loadResources();
    glFinish();
    const double picturesTime = millisecondsSince(mark);
    director.frame();
    window.endFrame();
    glFinish();
    // Taken before the second frame, so the total still ends at the first.
    const long long presented = steadyNanoseconds();
    const double firstTime = millisecondsSince(mark);
    director.frame();
    window.endFrame();
    glFinish();
    const double secondTime = millisecondsSince(mark);
    std::printf("%lld %.3f %.3f %.3f %.3f\n", presented, windowTime, picturesTime, firstTime, secondTime);
    // _Exit does not flush stdio buffers, so the line would be lost without this. It also skips
    // destructors, keeping tear-down out of the child's run.
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

int startUpChild(StartUp kind)
{
    if (kind == StartUp::GamePhases) {
        return gameInPhases();
    }
    if (kind == StartUp::Game) {
        // The game's own start-up and first frame, as its entry point runs them.
        GameApplication game;
        if (!game.init()) {
            return 1;
        }
        game.frame();
        glFinish();
        std::printf("%lld\n", steadyNanoseconds());
        std::fflush(stdout);
        std::_Exit(0);  // what follows the first frame is not start-up
    }
    GlWindow window;
    if (!window.create("Krallo", WS_CAPTION | WS_SYSMENU, Size{800, 600}, nullptr, nullptr) ||
        !window.initGl()) {
        return 1;
    }
    window.setupViewport();
    window.setupGl();
    window.show(SW_SHOW);
    if (kind == StartUp::Floor) {
        TextureRegistry textures;
        textures.load(Drawing::backdropTexture, "");
        textures.bind(Drawing::backdropTexture);
        drawFloorFrame(GetDC(window.windowHandle()));
    } else {
        glClear(GL_COLOR_BUFFER_BIT);
        window.endFrame();
    }
    glFinish();
    std::printf("%lld\n", steadyNanoseconds());
    std::fflush(stdout);
    std::_Exit(0);
}
