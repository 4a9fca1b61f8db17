#include <ctime>

#include "platform/win32.h"

DWORD GetTickCount()
{
    // A monotonic clock, as on Windows: wall-clock changes must not move game time.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                              static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<DWORD>(milliseconds);  // wraps after 2^32 ms, like the system's counter
}
