/*
 * Checks how numbers are padded for display, then that the score, time and level texts follow a
 * match whose ticks come from a settable counter.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "match/match.h"
#include "match/match_text.h"
#include "shell/tick_count.h"

TEST(MatchText, NumbersAreRightAlignedInThreeCharactersOrLonger)
{
    const struct {
        std::uint32_t number;
        const char* text;
    } numbers[] = {
        {0, "  0"},   {7, "  7"},     {9, "  9"},         {10, " 10"},
        {42, " 42"},  {99, " 99"},    {100, "100"},       {999, "999"},
        {1234, "1234"}, {4294967295u, "4294967295"},
    };
    for (const auto& row : numbers) {
        EXPECT_EQ(numberText(row.number), row.text) << row.number;
    }
}

namespace {

std::uint32_t fakeNow = 0;

std::uint32_t fakeTick()
{
    return fakeNow;
}

}  // namespace

TEST(MatchText, HudTextsFollowTheMatch)
{
    setTickSource(&fakeTick);
    Match match;
    match.newMatch();
    EXPECT_EQ(scoreText(match), "  0");
    EXPECT_EQ(timeText(match), " 13");
    EXPECT_EQ(levelText(match), "  1");

    for (int game = 1; game < 12; ++game) {
        match.nextGame();
    }
    // This is game 12, whose limit is 13500 - 3600 = 9900 ms. After 4000 of them 5900 remain,
    // shown as 5, and 12 / 10 + 1 gives level 2.
    fakeNow += 4000;
    match.update();
    EXPECT_EQ(levelText(match), "  2");
    EXPECT_EQ(timeText(match), "  5");
    setTickSource(nullptr);
}
