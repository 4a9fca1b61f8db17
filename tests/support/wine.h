#pragma once

#include <string>
#include <vector>

// Running krallo.exe under Wine, with a Wine prefix of its own in the build tree.
namespace Wine {

// Makes the prefix on first use (that takes a while), with the settings the tests need; true
// when it is ready.
bool preparePrefix();
// The command line and environment that start `program` under Wine.
std::vector<std::string> command(const std::string& program);
// The same for a program that starts in `folder` (a Unix path), through Wine's start /wait,
// whose Unix exit status is the program's Windows exit code: on a busy machine Wine may end
// the program's own Unix process with SIGKILL as it exits, after its exit code is recorded.
std::vector<std::string> command(const std::string& program, const std::string& folder);
std::vector<std::string> environment();
// Ends the prefix's Wine server with every program under it, and waits until it has gone. A
// server that outlives its run keeps its desktop window on that run's X display; when the
// display goes, the server goes down too, and takes with it a krallo.exe that joined it.
void stopServer();

}  // namespace Wine
