#pragma once

#include <cstddef>

// Counts of the program's calls to the global operator new and delete (every form: arrays,
// aligned, nothrow), kept since the last reset. Linking allocation_counter.cpp into a test
// program replaces those operators with counting ones that still allocate through malloc, so
// the sanitizers keep watching the memory.
struct AllocationCounts {
    std::size_t allocations = 0;    // calls to operator new
    std::size_t bytes = 0;          // bytes asked for by those calls
    std::size_t largest = 0;        // the largest single request
    std::size_t deallocations = 0;  // calls to operator delete with a non-null pointer
};

AllocationCounts allocationCounts();
void resetAllocationCounts();
