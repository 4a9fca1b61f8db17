#pragma once

#include <string>
#include <vector>

// Running krallo.exe under Wine, with a Wine prefix of its own in the build tree.
namespace Wine {

// Makes the prefix on first use (that takes a while); true when it is ready.
bool preparePrefix();
// The command line and environment that start `program` under Wine.
std::vector<std::string> command(const std::string& program);
std::vector<std::string> environment();

}  // namespace Wine
