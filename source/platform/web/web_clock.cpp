#include <emscripten.h>

#include "platform/win32.h"

namespace {

// The page's monotonic clock, as on Windows (wall-clock changes must not move game time), less
// the time the page was hidden (web_page_clock.js).
EM_JS(double, visibleMilliseconds, (), { return Module['krallo_visibleTime'](); });

}  // namespace

DWORD GetTickCount()
{
    const double milliseconds = visibleMilliseconds();
    return static_cast<DWORD>(static_cast<std::uint64_t>(milliseconds));  // wraps after 2^32 ms
}
