/*
 * Reads the clock through a replaceable function pointer, with GetTickCount when none is set.
 */
#include "shell/tick_count.h"

#include "platform/win32.h"

namespace {

TickSource source = nullptr;

}  // namespace

std::uint32_t tickCount()
{
    return source != nullptr ? source() : static_cast<std::uint32_t>(GetTickCount());
}

void setTickSource(TickSource newSource)
{
    source = newSource;
}
