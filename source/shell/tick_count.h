#pragma once

#include <cstdint>

// The millisecond tick count that all game timing reads (GetTickCount). It wraps after 2^32 ms,
// so callers only ever take unsigned differences of two readings.
std::uint32_t tickCount();

// Tests drive the clock through this seam; nullptr goes back to the system's counter.
using TickSource = std::uint32_t (*)();
void setTickSource(TickSource source);
