#pragma once

#include <cstdint>
#include <string>

class Match;

// A number as the HUD shows it: right-aligned in three characters, so a space stands in front of
// a number below 100 and another in front of one below 10. Longer numbers simply take more
// characters. The texts fit the small-string buffer, so forming them every frame allocates nothing.
std::string numberText(std::uint32_t number);

std::string scoreText(const Match& match);
std::string levelText(const Match& match);
std::string timeText(const Match& match);
