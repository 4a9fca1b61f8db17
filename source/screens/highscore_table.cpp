#include "screens/highscore_table.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string_view>

#ifdef _WIN32
#include "platform/win32.h"
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr const char* fileName = "highscores.krl";
// Longer lines are cut to this many characters.
constexpr std::size_t maxLineLength = 63;
constexpr std::size_t rowLength = 30;

// The file is handled through raw descriptors rather than streams: reading then allocates nothing
// (the high-score screen loads the table every frame), and writing can be forced to the disk
// before the new file takes the old one's place.
#ifdef _WIN32

int openForReading(const char* path)
{
    return _open(path, _O_RDONLY | _O_BINARY);
}

long readSome(int fd, char* buffer, std::size_t size)
{
    return _read(fd, buffer, static_cast<unsigned>(size));
}

int createNew(const char* path)
{
    return _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

long writeSome(int fd, const char* data, std::size_t size)
{
    constexpr std::size_t largestWrite = 1u << 30;
    return _write(fd, data, static_cast<unsigned>(std::min(size, largestWrite)));
}

bool flushToDisk(int fd)
{
    return _commit(fd) == 0;
}

bool closeFile(int fd)
{
    return _close(fd) == 0;
}

void removeFile(const char* path)
{
    _unlink(path);
}

// NOTE: rename() on Windows refuses to replace an existing file. Write-through makes the call
// return only once the move itself is on the disk.
bool moveOver(const char* from, const char* to)
{
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void syncFolder()
{
}

long processId()
{
    return _getpid();
}

#else

int openForReading(const char* path)
{
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

long readSome(int fd, char* buffer, std::size_t size)
{
    ssize_t n;
    do {
        n = ::read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}

int createNew(const char* path)
{
    int fd;
    do {
        fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

long writeSome(int fd, const char* data, std::size_t size)
{
    ssize_t n;
    do {
        n = ::write(fd, data, size);
    } while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}

bool flushToDisk(int fd)
{
    return ::fsync(fd) == 0;
}

// Closing after an EINTR has still released the descriptor on Linux, so it is never retried.
bool closeFile(int fd)
{
    return ::close(fd) == 0;
}

void removeFile(const char* path)
{
    ::unlink(path);
}

bool moveOver(const char* from, const char* to)
{
    return std::rename(from, to) == 0;
}

// Makes the rename itself survive a power cut. Some file systems refuse to sync a folder; the
// new table is in place either way, so that is not a failure of the save.
void syncFolder()
{
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

long processId()
{
    return static_cast<long>(::getpid());
}

#endif

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const long n = writeSome(fd, data.data(), data.size());
        if (n <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the contents to a file of its own beside the table and moves it over the table only
// once it is wholly on the disk, so a failure or a crash at any point leaves the old table or
// the new one, never a part of either.
bool replaceTableFile(std::string_view contents)
{
    // The process id keeps two running games from writing the same temporary file. A file of
    // this name can only be a leftover of a killed process that had the same id, so it goes.
    const std::string temporary = std::string(fileName) + "." + std::to_string(processId()) + ".tmp";
    removeFile(temporary.c_str());
    const int fd = createNew(temporary.c_str());
    if (fd < 0) {
        return false;
    }
    bool written = writeAll(fd, contents) && flushToDisk(fd);
    // Some file systems report a failed write only when the file is closed.
    written = closeFile(fd) && written;
    if (written && moveOver(temporary.c_str(), fileName)) {
        syncFolder();
        return true;
    }
    removeFile(temporary.c_str());
    return false;
}

// Splits the file into lines through a fixed buffer. A line ends at a line feed, with a carriage
// return directly before it dropped, or at the end of the file; only its first maxLineLength
// characters are kept and the rest of a longer line is passed over.
class LineReader {
public:
    explicit LineReader(int descriptor) : fd(descriptor) {}

    // False at the end of the file, or at a read error: a line cut short by one is not used.
    bool next(std::string_view& line)
    {
        std::size_t length = 0;
        char last = '\0';
        for (;;) {
            if (position == filled && !refill()) {
                if (failed || length == 0) {
                    return false;
                }
                break;
            }
            const char c = chunk[position++];
            if (c == '\n') {
                if (last == '\r') {
                    --length;
                }
                break;
            }
            if (length < maxLineLength) {
                kept[length] = c;
            }
            ++length;
            last = c;
        }
        line = std::string_view(kept, std::min(length, maxLineLength));
        return true;
    }

private:
    bool refill()
    {
        const long n = readSome(fd, chunk, sizeof chunk);
        if (n < 0) {
            failed = true;
        }
        if (n <= 0) {
            return false;
        }
        position = 0;
        filled = static_cast<std::size_t>(n);
        return true;
    }

    int fd;
    char chunk[512];
    std::size_t position = 0;
    std::size_t filled = 0;
    bool failed = false;
    char kept[maxLineLength];
};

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

using Digits = char[10];

std::string_view decimal(std::uint32_t value, Digits& digits)
{
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

} // namespace

void HighscoreTable::load()
{
    const int fd = openForReading(fileName);
    if (fd < 0) {
        return;
    }
    LineReader reader(fd);
    std::string_view line;
    std::string name;
    while (reader.next(line)) {
        const std::size_t separator = line.find(';');
        if (separator == std::string_view::npos) {
            continue;
        }
        name.assign(line.substr(0, separator));
        insert(name, parseScore(line.substr(separator + 1)));
    }
    closeFile(fd);
}

bool HighscoreTable::save() const
{
    std::string contents;
    Digits digits;
    for (unsigned i = 0; i < used; ++i) {
        contents += entries[i].name;
        contents += ';';
        contents += decimal(entries[i].score, digits);
        // The same line end everywhere, so the file moves between systems unchanged.
        contents += "\r\n";
    }
    return replaceTableFile(contents);
}

void HighscoreTable::insert(const std::string& name, std::uint32_t score)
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
    // A ";" or a line feed would split the entry's line in the file: the name ends before it.
    entries[at].name.assign(name, 0, name.find_first_of(";\n"));
    entries[at].score = score;
}

bool HighscoreTable::qualifies(std::uint32_t score) const
{
    return used == 0 || score > entries[used - 1].score;
}

const HighscoreEntry& HighscoreTable::entry(unsigned i) const
{
    assert(i < used);
    return entries[i];
}

std::string HighscoreTable::rowText(unsigned i) const
{
    if (i >= used) {
        return {};
    }
    // Room for the name, the longest score and the dots that fill a row up to its length.
    constexpr std::size_t longestScore = 10;
    std::string text(std::max(rowLength, entries[i].name.size() + longestScore), '\0');
    text.resize(formatRow(i, text).size());
    return text;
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
