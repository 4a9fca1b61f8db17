#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// What a failing test keeps for whoever looks into it: the last picture a wait saw, and Wine's
// trace of a run under Wine, in screenshots/last-seen/ of the build tree.

// The folder, made on first use.
std::filesystem::path lastSeenFolder();
// A name for the files of a test: "Suite.Name" with no slashes; of the running test when none is
// given.
std::string testFileName(const ::testing::TestInfo* test);
std::string currentTestName();
