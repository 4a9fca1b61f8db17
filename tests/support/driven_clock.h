#pragma once

#include <cstdint>

// Stands in for the system's tick count while it lives: tickCount() reads the time that the test
// sets, which moves only when the test moves it. One at a time.
class DrivenClock {
public:
    explicit DrivenClock(std::uint32_t start = 1000);
    DrivenClock(const DrivenClock&) = delete;
    DrivenClock& operator=(const DrivenClock&) = delete;
    // Back to the system's counter.
    ~DrivenClock();

    void set(std::uint32_t milliseconds);
    // Unsigned, so it wraps as the system's counter does.
    void advance(std::uint32_t milliseconds);
    std::uint32_t now() const;
};
