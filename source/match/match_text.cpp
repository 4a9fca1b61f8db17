/*
 * Turns a match's figures into text, all by the one padding rule in numberText.
 */
#include "match/match_text.h"

#include "match/match.h"

std::string numberText(std::uint32_t number)
{
    std::string text = std::to_string(number);
    // Without this check the unsigned subtraction would wrap for 1234; 7 gets two spaces.
    if (text.size() < 3) {
        text.insert(0, 3 - text.size(), ' ');
    }
    return text;
}

std::string scoreText(const Match& match)
{
    return numberText(match.score());
}

std::string levelText(const Match& match)
{
    return numberText(match.level());
}

std::string timeText(const Match& match)
{
    return numberText(match.remainingSeconds());
}
