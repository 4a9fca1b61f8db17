#include "screens/highscore_table.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstddef>

namespace {

using HighscoreLimits::longestLine;
using HighscoreLimits::longestScore;
using HighscoreLimits::rowLength;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Leading white space, an optional sign, then decimal digits up to the first other character;
// no digits give 0. The value wraps modulo 2^32, so every score written reads back as itself.
std::uint32_t parseScore(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    return negative ? 0u - value : value;
}

using Digits = char[longestScore];

std::string_view decimal(std::uint32_t value, Digits& digits)
{
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

}  // namespace

bool HighscoreTable::load()
{
    FileIo::InputFile file;
    const FileIo::OpenResult opened = file.open(fileName);
    return opened == FileIo::OpenResult::opened ? loadFrom(file) : opened == FileIo::OpenResult::missing;
}

bool HighscoreTable::loadFrom(FileIo::InputFile& file)
{
    char kept[longestLine];
    FileIo::LineReader reader(file, kept);
    std::string_view line;
    while (reader.next(line)) {
        const std::size_t separator = line.find(';');
        if (separator != std::string_view::npos) {
            insert(line.substr(0, separator), parseScore(line.substr(separator + 1)));
        }
    }
    return true;
}

void HighscoreTable::refresh()
{
    if (refreshed && FileIo::isSettled(source) && FileIo::identityOf(fileName) == source) {
        return;
    }
    used = 0;
    FileIo::InputFile file;
    if (file.open(fileName) == FileIo::OpenResult::opened) {
        // The identity of what is read, not of what the name shows a moment later: a change
        // after the opening shows as a difference in the next frame.
        source = file.identity();
        loadFrom(file);
    } else {
        source = FileIo::identityOf(fileName);
    }
    refreshed = true;
}

bool HighscoreTable::save() const
{
    const FileIo::FileLock lock(fileName);
    return write();
}

bool HighscoreTable::write() const
{
    // Each line at most a name, ";", the widest score and the line end.
    char contents[capacity * (longestLine + 2)];
    std::size_t length = 0;
    const auto append = [&](std::string_view piece) {
        std::copy_n(piece.data(), piece.size(), contents + length);
        length += piece.size();
    };
    Digits digits;
    for (unsigned i = 0; i < used; ++i) {
        append(entries[i].name);
        append(";");
        append(decimal(entries[i].score, digits));
        // The same line end everywhere, so the file moves between systems unchanged.
        append("\r\n");
    }
    return FileIo::replaceFile(fileName, std::string_view(contents, length));
}

bool HighscoreTable::record(std::string_view name, std::uint32_t score)
{
    // Another game may have stored a result since this one last looked: the entry joins what the
    // file holds now, and no other game saves between this reading and the writing.
    const FileIo::FileLock lock(fileName);
    used = 0;
    if (!load()) {
        return false;
    }
    insert(name, score);
    return write();
}

void HighscoreTable::insert(std::string_view name, std::uint32_t score)
{
    if (used == capacity && score <= entries[used - 1].score) {
        return;
    }
    unsigned at = used;
    while (at > 0 && entries[at - 1].score < score) {
        --at;
    }
    if (used < capacity) {
        ++used;
    }
    // Shifting the lower entries down drops the old last one when the table was full.
    std::move_backward(entries.begin() + at, entries.begin() + used - 1, entries.begin() + used);
    entries[at].name.assign(name.substr(0, name.find_first_of(";\n")));
    entries[at].score = score;
}

bool HighscoreTable::qualifies(std::uint32_t score) const
{
    return used < capacity || score > entries[used - 1].score;
}

const HighscoreEntry& HighscoreTable::entry(unsigned i) const
{
    assert(i < used);
    return entries[i];
}

std::string HighscoreTable::rowText(unsigned i) const
{
    char row[longestRow];
    return std::string(formatRow(i, row));
}

std::string_view HighscoreTable::formatRow(unsigned i, std::span<char> buffer) const
{
    if (i >= used) {
        return {};
    }
    const HighscoreEntry& row = entries[i];
    Digits digits;
    const std::string_view score = decimal(row.score, digits);
    const std::size_t textLength = row.name.size() + score.size();
    const std::size_t dots = textLength < rowLength ? rowLength - textLength : 0;
    std::size_t length = 0;
    const auto append = [&](std::string_view piece) {
        const std::size_t taken = std::min(piece.size(), buffer.size() - length);
        std::copy_n(piece.data(), taken, buffer.data() + length);
        length += taken;
    };
    append(row.name);
    const std::size_t filled = std::min(dots, buffer.size() - length);
    std::fill_n(buffer.data() + length, filled, '.');
    length += filled;
    append(score);
    return std::string_view(buffer.data(), length);
}
