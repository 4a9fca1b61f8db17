#include "platform/files/file_io.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/path_buffer.h"
#include "platform/files/replace_on_system.h"

namespace FileIo {

namespace {

using namespace std::chrono_literals;

// How long a save waits for another game to finish its own.
constexpr auto lockWait = 2000ms;
constexpr auto lockRetry = 5ms;
// Modification times are taken from a clock that ticks coarsely (a few milliseconds on Linux,
// two seconds on some file systems); a file changed less than this long ago may change again
// without its time moving.
constexpr std::int64_t settleNanoseconds = 2'000'000'000;

constexpr const char* temporarySuffix = ".tmp";

// Where the name may stand for a pipe or a device, O_NONBLOCK keeps the open itself from waiting
// for the other end; it changes nothing for a plain file.
constexpr int readFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Closing after an EINTR has still released the descriptor on Linux, so it is never retried.
bool closeFile(int fd)
{
    return ::close(fd) == 0;
}

FileIdentity identityFrom(const struct stat& status)
{
    FileIdentity identity;
    identity.exists = true;
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.index = static_cast<std::uint64_t>(status.st_ino);
    identity.size = static_cast<std::uint64_t>(status.st_size);
    identity.modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
                        static_cast<std::int64_t>(status.st_mtim.tv_nsec);
    return identity;
}

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

using Path = PathBuffer<PATH_MAX + 64>;

// The file that `path` stands for: a link's target, so that the target is what gets replaced and
// a name that links elsewhere keeps linking there. A name that is no link, or a link to nothing,
// stays as it is.
bool resolve(const char* path, Path& target)
{
    struct stat status;
    if (::lstat(path, &status) == 0 && S_ISLNK(status.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path, resolved) != nullptr) {
            return target.set(resolved);
        }
    }
    return target.set(path);
}

void splitPath(const char* path, std::string_view& folder, std::string_view& name)
{
    const std::string_view whole(path);
    const std::size_t slash = whole.rfind('/');
    if (slash == std::string_view::npos) {
        folder = ".";
        name = whole;
    } else {
        folder = slash == 0 ? std::string_view("/") : whole.substr(0, slash);
        name = whole.substr(slash + 1);
    }
}

// The folder that holds `path`, as a path of its own, and the name in it; false when the folder
// does not fit.
bool splitPath(const char* path, Path& folder, std::string_view& name)
{
    std::string_view folderText;
    splitPath(path, folderText, name);
    return folder.set(folderText);
}

// "NAME.<digits>.tmp", the temporary file of some save of NAME.
bool isTemporaryOf(std::string_view candidate, std::string_view name)
{
    const std::string_view suffix = temporarySuffix;
    if (candidate.size() <= name.size() + 1 + suffix.size() ||
        candidate.substr(0, name.size()) != name || candidate[name.size()] != '.' ||
        candidate.substr(candidate.size() - suffix.size()) != suffix) {
        return false;
    }
    const std::string_view digits =
        candidate.substr(name.size() + 1, candidate.size() - name.size() - 1 - suffix.size());
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// A save holds a lock on its temporary file while it writes it, so a temporary file that can be
// locked belongs to a save that died: the process ended and the system let go of its lock.
void removeStaleTemporaries(const char* target)
{
    Path folder;
    std::string_view name;
    if (!splitPath(target, folder, name)) {
        return;
    }
    DIR* listing = ::opendir(folder.text);
    if (listing == nullptr) {
        return;
    }
    while (const dirent* item = ::readdir(listing)) {
        if (!isTemporaryOf(item->d_name, name)) {
            continue;
        }
        Path candidate;
        if (!candidate.set(folder.text, "/", item->d_name)) {
            continue;
        }
        const int fd = openRetrying(candidate.text, readFlags | O_NOFOLLOW);
        if (fd < 0) {
            continue;
        }
        struct stat status;
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(candidate.text);
        }
        closeFile(fd);
    }
    ::closedir(listing);
}

// Makes a rename survive a power cut. Some file systems refuse to sync a folder; the new file is
// in place either way, so that is not a failure of the save.
void syncFolderOf(const char* target)
{
    Path folder;
    std::string_view name;
    if (!splitPath(target, folder, name)) {
        return;
    }
    const int fd = openRetrying(folder.text, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        closeFile(fd);
    }
}

// The way a file whose folder takes no new file can still be saved: cut to nothing, written and
// flushed. A crash in the middle leaves a part of the table.
bool rewriteInPlace(const char* target, std::string_view contents)
{
    const int fd = openRetrying(target, O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    return closeFile(fd) && written;
}

}  // namespace

FileIdentity identityOf(const char* path)
{
    struct stat status;
    if (::stat(path, &status) != 0) {
        return {};
    }
    return identityFrom(status);
}

bool isSettled(const FileIdentity& identity)
{
    if (!identity.exists) {
        return true;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t nanoseconds =
        static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(now.tv_nsec);
    return nanoseconds - identity.modified >= settleNanoseconds;
}

InputFile::~InputFile()
{
    if (isOpen()) {
        closeFile(static_cast<int>(handle));
    }
}

OpenResult InputFile::open(const char* path)
{
    if (isOpen()) {
        closeFile(static_cast<int>(handle));
        handle = closed;
    }
    const int fd = openRetrying(path, readFlags);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? OpenResult::missing : OpenResult::refused;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        closeFile(fd);
        return OpenResult::refused;
    }
    handle = fd;
    opened = identityFrom(status);
    return OpenResult::opened;
}

std::ptrdiff_t InputFile::read(std::span<char> buffer)
{
    if (!isOpen()) {
        return -1;
    }
    ssize_t n;
    do {
        n = ::read(static_cast<int>(handle), buffer.data(), buffer.size());
    } while (n < 0 && errno == EINTR);
    return static_cast<std::ptrdiff_t>(n);
}

bool InputFile::seek(std::uint64_t offset)
{
    return isOpen() && offset <= static_cast<std::uint64_t>(LLONG_MAX) &&
           ::lseek(static_cast<int>(handle), static_cast<off_t>(offset), SEEK_SET) ==
               static_cast<off_t>(offset);
}

bool replaceOnSystem(const char* path, std::string_view contents)
{
    Path target;
    if (!resolve(path, target)) {
        return false;
    }

    // What is there now decides what may be done: a file that cannot be read or written, or is
    // no plain file, is not ours to replace.
    struct stat old;
    bool exists = false;
    const int probe = openRetrying(target.text, readFlags);
    if (probe >= 0) {
        const bool plain = ::fstat(probe, &old) == 0 && S_ISREG(old.st_mode);
        closeFile(probe);
        if (!plain) {
            return false;
        }
        const int writable = openRetrying(target.text, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (writable < 0) {
            return false;
        }
        closeFile(writable);
        exists = true;
    } else if (errno != ENOENT) {
        return false;
    }

    removeStaleTemporaries(target.text);

    // The process id keeps two running games apart. A file of this name can only be a leftover of
    // a process that had the same id, so it goes.
    char pid[24];
    std::snprintf(pid, sizeof pid, ".%ld", static_cast<long>(::getpid()));
    Path temporary;
    if (!temporary.set(target.text, pid, temporarySuffix)) {
        return false;
    }
    ::unlink(temporary.text);
    const int fd = openRetrying(temporary.text, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                exists ? 0600 : 0666);
    if (fd < 0) {
        return exists && rewriteInPlace(target.text, contents);
    }
    // Marks the file as being written, for removeStaleTemporaries of another game.
    ::flock(fd, LOCK_EX | LOCK_NB);
    bool written = true;
    if (exists) {
        // The owner is kept where the process may give it (root saving a player's file); the
        // permissions always.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
        }
        written = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    written = written && writeAll(fd, contents) && ::fsync(fd) == 0;
    // Some file systems report a failed write only when the file is closed.
    written = closeFile(fd) && written;
    if (written && std::rename(temporary.text, target.text) == 0) {
        syncFolderOf(target.text);
        return true;
    }
    ::unlink(temporary.text);
    // A folder that lets a file be made but not moved over another (a sticky folder of someone
    // else's) still lets the file itself be written.
    return written && exists && rewriteInPlace(target.text, contents);
}


FileLock::FileLock(const char* path)
{
    Path target;
    if (!resolve(path, target)) {
        return;
    }
    // The lock is taken on the folder that holds the file, which outlives every save: the file
    // itself is replaced by another at each save, and a lock on the old one would guard nothing.
    // A folder can be locked wherever it can be listed, so a save that has to rewrite the file
    // in place is guarded too, and nothing is added to the folder.
    Path folder;
    std::string_view name;
    if (!splitPath(target.text, folder, name)) {
        return;
    }
    const int fd = openRetrying(folder.text, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    handle = fd;
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            locked = true;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            return;
        }
        std::this_thread::sleep_for(lockRetry);
    }
}

FileLock::~FileLock()
{
    if (handle >= 0) {
        // Closing the last descriptor of the open file releases its lock.
        closeFile(static_cast<int>(handle));
    }
}

}  // namespace FileIo
