/*
 * Points the tick source at one variable that all DrivenClock objects share, so a second clock
 * would overwrite the first one's time.
 */
#include "support/driven_clock.h"

#include "shell/tick_count.h"

namespace {

std::uint32_t drivenTime = 0;

std::uint32_t readDrivenTime()
{
    return drivenTime;
}

}  // namespace

DrivenClock::DrivenClock(std::uint32_t start)
{
    // Set before the switch, so no read sees an older time.
    drivenTime = start;
    setTickSource(readDrivenTime);
}

DrivenClock::~DrivenClock()
{
    setTickSource(nullptr);
}

void DrivenClock::set(std::uint32_t milliseconds)
{
    drivenTime = milliseconds;
}

void DrivenClock::advance(std::uint32_t milliseconds)
{
    drivenTime += milliseconds;
}

std::uint32_t DrivenClock::now() const
{
    return drivenTime;
}
