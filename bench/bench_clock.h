#pragma once

#include <cstdint>

// The benchmark's hold on the game's tick count: while a screen is being set up the game's
// time moves only as the benchmark moves it; while frames are measured it follows real time.
namespace BenchClock {

// Takes over the game's tick count, starting at `start`.
void install(std::uint32_t start);
void advance(std::uint32_t milliseconds);
// From now on the tick count runs with the steady clock, from where it stands.
void followRealTime();
// Back to moving only when advanced.
void hold();

}  // namespace BenchClock
