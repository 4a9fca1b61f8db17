#pragma once

#include <string>

// Accepts sound requests by file name and does nothing with them: the game is silent, the
// requests only mark the moments where sounds belong.
class SoundBank {
public:
    virtual ~SoundBank() = default;

    void load(const std::string& name);
    void play(const std::string& name);
};
