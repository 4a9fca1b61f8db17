#pragma once

#include <string>
#include <vector>

// Running krallo.exe under Wine, with a Wine prefix of its own in the build tree.
//
// Wine's menu builder stays off: it would copy the prefix's file types and Start-menu shortcuts
// into the desktop menus of the person running the tests. What a test starts through command()
// writes Wine's own trace of the X events, the focus and the windows to a file of the test's
// own; the file is kept under screenshots/last-seen/ when the test fails, and removed when it
// passes.
namespace Wine {

// Makes the prefix on first use (that takes a while), and puts a window manager on the test's
// display (see window_manager.h); true when both are ready.
bool preparePrefix();
// The command line and environment that start `program` under Wine.
std::vector<std::string> command(const std::string& program);
// The same for a program that starts in `folder` (a Unix path), through Wine's start /wait,
// whose Unix exit status is the program's Windows exit code: on a busy machine Wine may end
// the program's own Unix process with SIGKILL as it exits, after its exit code is recorded.
std::vector<std::string> command(const std::string& program, const std::string& folder);
std::vector<std::string> environment();
// Writes a line of the test's own into the running test's trace, among Wine's lines as they
// come: what the test sent, so that the trace shows what Wine made of it.
void note(const std::string& line);
// Ends the prefix's Wine server with every program under it, and waits until it has gone. A
// server that outlives its run keeps its desktop window on that run's X display; when the
// display goes, the server goes down too, and takes with it a krallo.exe that joined it.
void stopServer();

}  // namespace Wine
