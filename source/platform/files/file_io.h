#pragma once

// The game's files at the system's edge: plain files read without ever blocking, a file replaced
// whole or not at all, and a lock that two games running in one folder take turns on. One
// implementation over POSIX, one over Win32, chosen by the build.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace FileIo {

// What tells one state of a file from another without reading it: a file replaced by another,
// or written since, has a different identity.
struct FileIdentity {
    bool exists = false;
    std::uint64_t device = 0;  // the file system, or the volume's serial number
    std::uint64_t index = 0;   // the inode, or the file index
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // in the system's own units

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file a name stands for now, links followed; the file is not read.
FileIdentity identityOf(const char* path);
// False while the file's modification time is so recent that a further change could still
// carry the same time: such a file has to be read again to be sure of it.
bool isSettled(const FileIdentity& identity);

enum class OpenResult {
    opened,
    missing,  // nothing by that name
    refused,  // there is something, but it cannot be read or is no plain file
};

// A plain file open for reading. Pipes, devices and folders are refused, as seen on the opened
// file rather than on the name, so no read can wait for a writer or go on for ever.
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    OpenResult open(const char* path);
    bool isOpen() const { return handle != closed; }
    // The identity of the opened file, taken when it was opened.
    const FileIdentity& identity() const { return opened; }

    // Up to buffer.size() bytes from where the last read ended: the count read, 0 at the end of
    // the file, -1 on an error.
    std::ptrdiff_t read(std::span<char> buffer);
    // Reads exactly buffer.size() bytes, or fails.
    bool readAll(std::span<std::uint8_t> buffer);
    // Continues reading at `offset` from the start of the file.
    bool seek(std::uint64_t offset);

private:
    static constexpr std::intptr_t closed = -1;
    std::intptr_t handle = closed;
    FileIdentity opened;
};

// Splits a file into lines through fixed buffers, allocating nothing. A line ends at a line feed,
// with a carriage return directly before it dropped, or at the end of the file; only as many of
// its characters as `kept` holds are kept, and the rest of a longer line is passed over.
class LineReader {
public:
    LineReader(InputFile& source, std::span<char> keptCharacters) : file(source), kept(keptCharacters) {}

    // False at the end of the file, or at a read error: a line cut short by one is not used.
    bool next(std::string_view& line);

private:
    bool refill();

    InputFile& file;
    std::span<char> kept;
    char chunk[8192];
    std::size_t position = 0;
    std::size_t filled = 0;
    bool failed = false;
};

// Replaces the file `path` (or the file a link of that name points to) with `contents`, so that a
// failure or a crash at any moment leaves either the old file or the new one. The new contents
// are written beside it and moved over it; where nothing new may be made in its folder, the file
// is rewritten in place. The replaced file keeps its permissions. A file that cannot be read or
// written, or is no plain file, is left exactly as it is and the result is false. Temporary files
// that earlier saves left behind, and that no running save still writes, are removed.
bool replaceFile(const char* path, std::string_view contents);

// Told the path each time replaceFile has changed a file, for a layer that keeps a lasting copy
// of some files elsewhere (the page stores the scores in the browser). None until one is set.
using ReplacedFileListener = void (*)(const char* path);
void listenToReplacedFiles(ReplacedFileListener listener);

// A lock on the file `path` shared by every running game, held from construction until
// destruction: an advisory lock on its folder on POSIX, a lock on the file "<path>.lock" beside
// it on Windows. A second game waits for it a little while; after that, or where no lock can be
// taken at all, it goes on without one rather than give up what it came to store. The system
// releases the lock of a game that ends, however it ends.
class FileLock {
public:
    explicit FileLock(const char* path);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    bool held() const { return locked; }

private:
    std::intptr_t handle = -1;
    bool locked = false;
};

}  // namespace FileIo
