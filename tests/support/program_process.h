#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A program started by a test, in a working folder of its own. The destructor kills it if it
// is still running.
class ProgramProcess {
public:
    // `environment` entries ("NAME=value") are added to the test's own environment; an entry
    // "NAME=" without a value removes NAME.
    ProgramProcess(const std::vector<std::string>& arguments, const std::string& workingFolder,
                   const std::vector<std::string>& environment = {});
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;
    ~ProgramProcess();

    bool started() const { return pid > 0; }
    bool running();
    // The exit status (0 to 255), or nothing if the program is still running after `timeout`
    // or ended by a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // The signal that ended the program, or 0.
    int endSignal() const { return killedBy; }
    // What the program wrote to its standard output so far, without waiting.
    const std::string& output();
    void kill();
    // Sends `signalNumber` to the running program.
    void signal(int signalNumber);

private:
    void drainOutput();

    int pid = -1;
    int outputPipe = -1;
    std::optional<int> status;
    int killedBy = 0;
    bool exited = false;
    std::string collected;
};

// Runs a command line through the shell and returns its exit status.
int runCommand(const std::string& commandLine);
