#include <emscripten.h>

#include "platform/win32.h"

DWORD GetTickCount()
{
    // The page's monotonic clock, as on Windows: wall-clock changes must not move game time.
    const double milliseconds = emscripten_get_now();
    return static_cast<DWORD>(static_cast<std::uint64_t>(milliseconds));  // wraps after 2^32 ms
}
