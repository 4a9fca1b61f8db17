/*
 * Starts Xvfb as a child, reads the display number it chose from a pipe, and points DISPLAY at it
 * for the rest of the process. The name is filled only once a number has arrived, while the
 * destructor goes by pid, so a server that never reported its number is stopped as well.
 */
#include "support/private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

PrivateDisplay::PrivateDisplay()
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return;
    }
    // Xvfb picks a free display number itself and writes it to the pipe once it is ready.
    const std::string descriptor = std::to_string(pipeEnds[1]);
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", descriptor, "-screen", "0",
                                          "1280x1024x24", "-nolisten", "tcp", "-noreset"};
    // These pointers lead into the strings of arguments, which must stay unchanged until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child keeps the write end, whose number is on its command line, and drops the end it
    // does not use.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const bool spawned =
        posix_spawnp(&child, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, the read below would not see end of file if Xvfb died, and only
    // the timeout would end the wait.
    close(pipeEnds[1]);
    if (!spawned) {
        close(pipeEnds[0]);
        return;
    }
    pid = child;

    std::string number;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    while (poll(&ready, 1, 20000) > 0) {
        char c = 0;
        if (read(pipeEnds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(pipeEnds[0]);
    if (!number.empty()) {
        name = ":" + number;
        setenv("DISPLAY", name.c_str(), 1);
        // A toolkit that prefers Wayland would otherwise open its windows there and not on this
        // display.
        unsetenv("WAYLAND_DISPLAY");
    }
}

PrivateDisplay::~PrivateDisplay()
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        // Waiting reaps the child, so the server is gone when the destructor returns.
        waitpid(pid, &status, 0);
    }
}
