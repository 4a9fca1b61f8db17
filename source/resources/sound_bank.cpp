/*
 * Both calls return at once and leave their argument unused.
 */
#include "resources/sound_bank.h"

void SoundBank::load(const std::string&)
{
}

void SoundBank::play(const std::string&)
{
}
