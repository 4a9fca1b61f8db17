#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/file_io.h"

// The limits of a line of the file, in one place: every entry that the table takes saves as a
// line that loads back as the same entry.
namespace HighscoreLimits {
// Reading keeps this many characters of a line.
inline constexpr std::size_t longestLine = 63;
// The digits of the largest score, 2^32 - 1.
inline constexpr std::size_t longestScore = 10;
// The longest name whose line, with ";" and the widest score, fits the line.
inline constexpr std::size_t longestName = longestLine - 1 - longestScore;
// A row shows name, dots and score in this many characters, or in more when they need them.
inline constexpr std::size_t rowLength = 30;
inline constexpr std::size_t longestRow = std::max(rowLength, longestName + longestScore);
}  // namespace HighscoreLimits

// A name in storage of its own, sized for the longest name a line holds, so that no table
// allocates, whatever its file holds.
class HighscoreName {
public:
    HighscoreName() = default;
    // Keeps the first longestName characters.
    explicit HighscoreName(std::string_view text) { assign(text); }

    void assign(std::string_view text)
    {
        length = std::min(text.size(), HighscoreLimits::longestName);
        std::copy_n(text.data(), length, characters.data());
    }

    std::string_view view() const { return std::string_view(characters.data(), length); }
    operator std::string_view() const { return view(); }
    const char* data() const { return characters.data(); }
    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }

    friend bool operator==(const HighscoreName& name, std::string_view text) { return name.view() == text; }

private:
    std::array<char, HighscoreLimits::longestName> characters{};
    std::size_t length = 0;
};

struct HighscoreEntry {
    HighscoreName name;
    std::uint32_t score = 0;
};

// The ten best results, highest score first, kept in "highscores.krl" in the working directory.
class HighscoreTable {
public:
    static constexpr unsigned capacity = 10;
    static constexpr std::size_t longestRow = HighscoreLimits::longestRow;
    static constexpr const char* fileName = "highscores.krl";

    HighscoreTable() = default;
    virtual ~HighscoreTable() = default;

    // Adds every valid line of the file to the table; a missing file adds nothing. False when
    // there is a file but it cannot be read or is no plain file (it adds nothing either).
    bool load();
    // Makes the table the file's again, unless the file is the one it last loaded this way and
    // has not changed since: the file is read only when it differs.
    void refresh();
    // Replaces the file with the table, whole, or leaves it untouched and returns false.
    bool save() const;
    // Stores one result as a second game running in the same folder would see it too: under
    // the file's lock, the table becomes the file as it is now with the result inserted, and
    // is saved. A file that cannot be read is not replaced.
    bool record(std::string_view name, std::uint32_t score);

    // Equal scores keep their order of insertion, so a newcomer goes below them. A full table
    // only takes a score higher than its lowest one. A name ends before a ";" or a line feed,
    // which would split its line, and is cut to HighscoreLimits::longestName.
    void insert(std::string_view name, std::uint32_t score);
    // Whether `insert` would take the score.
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
    bool loadFrom(FileIo::InputFile& file);
    bool write() const;

    std::array<HighscoreEntry, capacity> entries;
    unsigned used = 0;
    // The file as refresh last read it.
    FileIo::FileIdentity source;
    bool refreshed = false;
};
