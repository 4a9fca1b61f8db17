#pragma once

#include <cstddef>
#include <cstdint>

// The two entry points of a fuzz target, as libFuzzer calls them. The same target, linked with
// replay_main.cpp instead of libFuzzer, runs over the files of a corpus once.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
