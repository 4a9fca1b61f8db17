#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct HighscoreEntry {
    std::string name;
    std::uint32_t score = 0;
};

// The ten best results, highest score first, kept in "highscores.krl" in the working directory.
// Users build a fresh table, load it, use it and drop it; nothing is kept between uses.
class HighscoreTable {
public:
    static constexpr unsigned capacity = 10;
    // The longest row of an entry read from the file: lines are cut to 63 characters, so a name
    // has at most 62, and a score has at most 10 digits.
    static constexpr std::size_t longestRow = 72;

    HighscoreTable() = default;
    virtual ~HighscoreTable() = default;

    // Adds every valid line of the file to the table; a missing file adds nothing.
    void load();
    // Replaces the file with the table, whole, or leaves it untouched and returns false.
    bool save() const;

    // Equal scores keep their order of insertion, so a newcomer goes below them. A full table
    // only takes a score higher than its lowest one.
    void insert(const std::string& name, std::uint32_t score);
    bool qualifies(std::uint32_t score) const;

    unsigned count() const { return used; }
    // Requires i < count().
    const HighscoreEntry& entry(unsigned i) const;
    // The name, then dots, then the score: 30 characters unless name and score need more.
    // Empty for i >= count().
    std::string rowText(unsigned i) const;
    // The same text formed in `buffer`, without allocating, for drawing in every frame; a row
    // longer than the buffer is cut to its size. Empty for i >= count().
    std::string_view formatRow(unsigned i, std::span<char> buffer) const;

private:
    std::array<HighscoreEntry, capacity> entries;
    unsigned used = 0;
};
