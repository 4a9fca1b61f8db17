/*
 * Replaces the source of random numbers with a fixed list. The replacement is a free function with
 * no object to read from, so the list and its count live at file scope, shared by all instances.
 */
#include "support/scripted_draws.h"

#include <utility>

#include "match/random_draw.h"

namespace {

std::vector<std::uint32_t> scripted;
std::size_t drawn = 0;

std::uint32_t nextScripted()
{
    // With three numbers the fourth draw takes 3 % 3 = 0, the first again. An empty script gives
    // 0, which also avoids a modulo by zero.
    const std::uint32_t value = scripted.empty() ? 0 : scripted[drawn % scripted.size()];
    ++drawn;
    return value;
}

}  // namespace

ScriptedDraws::ScriptedDraws(std::initializer_list<std::uint32_t> draws)
    : ScriptedDraws(std::vector<std::uint32_t>(draws))
{
}

ScriptedDraws::ScriptedDraws(std::vector<std::uint32_t> draws)
{
    script(std::move(draws));
    setDrawSource(nextScripted);
}

ScriptedDraws::~ScriptedDraws()
{
    setDrawSource(nullptr);
}

void ScriptedDraws::script(std::vector<std::uint32_t> draws)
{
    scripted = std::move(draws);
    drawn = 0;
}

std::size_t ScriptedDraws::taken() const
{
    return drawn;
}
