#include "bench_clock.h"

#include <chrono>

#include "shell/tick_count.h"

namespace {

using Steady = std::chrono::steady_clock;

// The tick count at `since`, and whether it runs on from there with real time.
std::uint32_t held = 0;
bool running = false;
Steady::time_point since;

std::uint32_t ticks()
{
    if (!running) {
        return held;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - since);
    return held + static_cast<std::uint32_t>(elapsed.count());
}

}  // namespace

namespace BenchClock {

void install(std::uint32_t start)
{
    held = start;
    running = false;
    setTickSource(ticks);
}

void advance(std::uint32_t milliseconds)
{
    hold();
    held += milliseconds;
}

void followRealTime()
{
    held = ticks();
    since = Steady::now();
    running = true;
}

void hold()
{
    held = ticks();
    running = false;
}

}  // namespace BenchClock
