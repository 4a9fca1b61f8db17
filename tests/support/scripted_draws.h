#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Stands in for the computer's random generator while it lives: randomDraw() hands out the
// given numbers in order, starting over after the last, and counts them. One at a time.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::initializer_list<std::uint32_t> draws);
    explicit ScriptedDraws(std::vector<std::uint32_t> draws);
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;
    // Back to the generator.
    ~ScriptedDraws();

    // A new script, from its first number; the count starts again.
    void script(std::vector<std::uint32_t> draws);
    // How many numbers have been drawn since the script was given.
    std::size_t taken() const;
};
