/*
 * Starts a child with its standard output on a pipe and follows it by polling. While the child
 * runs on its own, running() is where its end is noticed: it reaps the child, records the exit
 * status or signal and sets exited, after which pid is neither signalled nor waited for again.
 * Output gathers in collected each time the pipe is drained. waitForExit drains as it polls,
 * because a child facing a full pipe would block and never exit.
 */
#include "support/program_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

std::vector<std::string> mergedEnvironment(const std::vector<std::string>& changes)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        merged.emplace_back(*entry);
    }
    for (const std::string& change : changes) {
        // The name keeps its equals sign, so a change to HOME= leaves an entry such as HOMEPAGE=x
        // alone.
        const std::string name = change.substr(0, change.find('=') + 1);
        std::erase_if(merged, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        // A bare "HOME=" is no longer than its name part, so it only removes; "HOME=/tmp" also
        // adds.
        if (change.size() > name.size()) {
            merged.push_back(change);
        }
    }
    return merged;
}

}  // namespace

ProgramProcess::ProgramProcess(const std::vector<std::string>& arguments,
                               const std::string& workingFolder,
                               const std::vector<std::string>& environment)
{
    int pipeEnds[2];
    // Both ends close by themselves when the child starts its program. The duplicate made on
    // standard output does not inherit that flag, so it is the one the child keeps.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());

    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const std::vector<std::string> merged = mergedEnvironment(environment);
    std::vector<char*> envp;
    for (const std::string& entry : merged) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);

    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        pid = child;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Once the parent's copy is closed, the pipe can reach end of file when the writers on the
    // other side are gone.
    close(pipeEnds[1]);
    outputPipe = pipeEnds[0];
    // Without this, draining an empty pipe would wait for the child to write or exit.
    fcntl(outputPipe, F_SETFL, O_NONBLOCK);
}

ProgramProcess::~ProgramProcess()
{
    kill();
    if (outputPipe >= 0) {
        close(outputPipe);
    }
}

bool ProgramProcess::running()
{
    if (pid <= 0 || exited) {
        return false;
    }
    int raw = 0;
    // WNOHANG yields 0 while the child runs and its pid once, when it has ended. A later wait
    // would find no such child, hence the exited flag.
    if (waitpid(pid, &raw, WNOHANG) == pid) {
        exited = true;
        if (WIFEXITED(raw)) {
            status = WEXITSTATUS(raw);
        } else if (WIFSIGNALED(raw)) {
            killedBy = WTERMSIG(raw);
        }
        return false;
    }
    return true;
}

std::optional<int> ProgramProcess::waitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        drainOutput();
        // The deadline comes after the check on the child, so even a timeout of 0 notices a
        // program that has already ended.
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // What the child wrote between the last drain and its end is still in the pipe.
    drainOutput();
    return status;
}

const std::string& ProgramProcess::output()
{
    drainOutput();
    return collected;
}

void ProgramProcess::drainOutput()
{
    if (outputPipe < 0) {
        return;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(outputPipe, buffer, sizeof buffer);
        // 0 is end of file, and -1 is what an empty non-blocking pipe gives; both mean there is
        // nothing more for now.
        if (count <= 0) {
            break;
        }
        collected.append(buffer, static_cast<std::size_t>(count));
    }
}

void ProgramProcess::kill()
{
    if (running()) {
        ::kill(pid, SIGKILL);
        int raw = 0;
        // This wait may block because SIGKILL cannot be caught or ignored; it reaps the child so
        // that no zombie stays.
        waitpid(pid, &raw, 0);
        exited = true;
    }
}

void ProgramProcess::signal(int signalNumber)
{
    // Once reaped, a pid may be given to another process, so only a child still running is
    // signalled.
    if (running()) {
        ::kill(pid, signalNumber);
    }
}

int runCommand(const std::string& commandLine)
{
    const int raw = std::system(commandLine.c_str());
    // A shell ended by a signal, or one that could not be started, gives -1, which no exit status
    // can be.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
