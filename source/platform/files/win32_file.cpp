#include "platform/files/file_io.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/files/path_buffer.h"
#include "platform/files/replace_on_system.h"
#include "platform/win32.h"

namespace FileIo {

namespace {

// How long a save waits for another game to finish its own, in milliseconds.
constexpr DWORD lockWait = 2000;
constexpr DWORD lockRetry = 5;
// A file changed less than this long ago (in 100 ns units) may change again without its time
// moving: FAT keeps times to two seconds.
constexpr std::int64_t settleTicks = 20'000'000;

constexpr const char* temporarySuffix = ".tmp";
constexpr const char* lockSuffix = ".lock";
constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE toHandle(std::intptr_t value)
{
    return reinterpret_cast<HANDLE>(value);
}

std::int64_t ticksOf(const FILETIME& time)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.dwHighDateTime) << 32 |
                                     time.dwLowDateTime);
}

FileIdentity identityFrom(const BY_HANDLE_FILE_INFORMATION& information)
{
    FileIdentity identity;
    identity.exists = true;
    identity.device = information.dwVolumeSerialNumber;
    identity.index = static_cast<std::uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow;
    identity.size = static_cast<std::uint64_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
    identity.modified = ticksOf(information.ftLastWriteTime);
    return identity;
}

bool isMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// A plain file on a disk: a pipe, a console or a printer port opened by its name is not one.
bool isPlainFile(HANDLE file, BY_HANDLE_FILE_INFORMATION& information)
{
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

HANDLE openForReading(const char* path)
{
    return CreateFileA(path, GENERIC_READ, shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool writeAll(HANDLE file, std::string_view data)
{
    while (!data.empty()) {
        constexpr std::size_t largestWrite = 1u << 30;
        const DWORD wanted = static_cast<DWORD>(data.size() < largestWrite ? data.size() : largestWrite);
        DWORD written = 0;
        if (!WriteFile(file, data.data(), wanted, &written, nullptr) || written == 0) {
            return false;
        }
        data.remove_prefix(written);
    }
    return true;
}

using Path = PathBuffer<MAX_PATH + 64>;

// The file that `path` stands for: a symbolic link's target, so that the target is what gets
// replaced. A name that is no link stays as it is.
bool resolve(const char* path, Path& target)
{
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        const HANDLE file = CreateFileA(path, 0, shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            char resolved[MAX_PATH];
            const DWORD length = GetFinalPathNameByHandleA(file, resolved, MAX_PATH, 0);
            CloseHandle(file);
            if (length > 0 && length < MAX_PATH) {
                // NOTE: the name comes back as "\\?\C:\...", which the other calls take as well.
                return target.set(std::string_view(resolved, length));
            }
        }
    }
    return target.set(path);
}

void splitPath(const char* path, std::string_view& folder, std::string_view& name)
{
    const std::string_view whole(path);
    const std::size_t slash = whole.find_last_of("\\/");
    if (slash == std::string_view::npos) {
        folder = {};
        name = whole;
    } else {
        folder = whole.substr(0, slash + 1);
        name = whole.substr(slash + 1);
    }
}

bool isTemporaryOf(std::string_view candidate, std::string_view name)
{
    const std::string_view suffix = temporarySuffix;
    if (candidate.size() <= name.size() + 1 + suffix.size() ||
        _strnicmp(candidate.data(), name.data(), name.size()) != 0 || candidate[name.size()] != '.' ||
        _stricmp(candidate.data() + candidate.size() - suffix.size(), temporarySuffix) != 0) {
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

// A save keeps its temporary file open, without leave to delete it, while it writes it; the
// system closes the file of a save that died. So a temporary file that can be deleted belongs
// to no running save.
void removeStaleTemporaries(const char* target)
{
    std::string_view folder;
    std::string_view name;
    splitPath(target, folder, name);
    Path pattern;
    if (!pattern.set(folder, name, ".*.tmp")) {
        return;
    }
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(pattern.text, &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        Path candidate;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            isTemporaryOf(found.cFileName, name) && candidate.set(folder, found.cFileName)) {
            DeleteFileA(candidate.text);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// The way a file whose folder takes no new file can still be saved: cut to nothing, written and
// flushed. A crash in the middle leaves a part of the table.
bool rewriteInPlace(const char* target, std::string_view contents)
{
    const HANDLE file =
        CreateFileA(target, GENERIC_WRITE, FILE_SHARE_READ, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool written = writeAll(file, contents) && FlushFileBuffers(file);
    return CloseHandle(file) && written;
}

// ReplaceFile keeps the replaced file's attributes and security; where it cannot be used (the
// file system does not offer it), a plain move over the old file still replaces it whole.
// NOTE: write-through makes the move return only once the move itself is on the disk.
bool moveOver(const char* from, const char* to, bool replacing)
{
    if (replacing && ReplaceFileA(to, from, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        return true;
    }
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

FileIdentity identityOf(const char* path)
{
    // No access asked for: the attributes can be read, and no pipe is waited on.
    const HANDLE file = CreateFileA(path, 0, shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    BY_HANDLE_FILE_INFORMATION information;
    FileIdentity identity;
    if (GetFileInformationByHandle(file, &information)) {
        identity = identityFrom(information);
    } else {
        identity.exists = true;
    }
    CloseHandle(file);
    return identity;
}

bool isSettled(const FileIdentity& identity)
{
    if (!identity.exists) {
        return true;
    }
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return ticksOf(now) - identity.modified >= settleTicks;
}

InputFile::~InputFile()
{
    if (isOpen()) {
        CloseHandle(toHandle(handle));
    }
}

OpenResult InputFile::open(const char* path)
{
    if (isOpen()) {
        CloseHandle(toHandle(handle));
        handle = closed;
    }
    const HANDLE file = openForReading(path);
    if (file == INVALID_HANDLE_VALUE) {
        return isMissing(GetLastError()) ? OpenResult::missing : OpenResult::refused;
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (!isPlainFile(file, information)) {
        CloseHandle(file);
        return OpenResult::refused;
    }
    handle = reinterpret_cast<std::intptr_t>(file);
    opened = identityFrom(information);
    return OpenResult::opened;
}

std::ptrdiff_t InputFile::read(std::span<char> buffer)
{
    if (!isOpen()) {
        return -1;
    }
    constexpr std::size_t largestRead = 1u << 30;
    const DWORD wanted = static_cast<DWORD>(buffer.size() < largestRead ? buffer.size() : largestRead);
    DWORD got = 0;
    if (!ReadFile(toHandle(handle), buffer.data(), wanted, &got, nullptr)) {
        return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
}

bool InputFile::seek(std::uint64_t offset)
{
    LARGE_INTEGER distance;
    distance.QuadPart = static_cast<LONGLONG>(offset);
    return isOpen() && distance.QuadPart >= 0 &&
           SetFilePointerEx(toHandle(handle), distance, nullptr, FILE_BEGIN) != 0;
}

bool replaceOnSystem(const char* path, std::string_view contents)
{
    Path target;
    if (!resolve(path, target)) {
        return false;
    }

    // What is there now decides what may be done: a file that cannot be read or written, or is
    // no plain file, is not ours to replace.
    bool exists = false;
    const HANDLE probe = openForReading(target.text);
    if (probe != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION information;
        const bool plain = isPlainFile(probe, information);
        CloseHandle(probe);
        if (!plain || (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return false;
        }
        const HANDLE writable =
            CreateFileA(target.text, GENERIC_WRITE, shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (writable == INVALID_HANDLE_VALUE) {
            return false;
        }
        CloseHandle(writable);
        exists = true;
    } else if (!isMissing(GetLastError())) {
        return false;
    }

    removeStaleTemporaries(target.text);

    // The process id keeps two running games apart. A file of this name can only be a leftover of
    // a process that had the same id, so it goes.
    char pid[24];
    std::snprintf(pid, sizeof pid, ".%lu", static_cast<unsigned long>(GetCurrentProcessId()));
    Path temporary;
    if (!temporary.set(target.text, pid, temporarySuffix)) {
        return false;
    }
    DeleteFileA(temporary.text);
    const HANDLE file =
        CreateFileA(temporary.text, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return exists && rewriteInPlace(target.text, contents);
    }
    bool written = writeAll(file, contents) && FlushFileBuffers(file);
    written = CloseHandle(file) && written;
    if (written && moveOver(temporary.text, target.text, exists)) {
        return true;
    }
    DeleteFileA(temporary.text);
    return written && exists && rewriteInPlace(target.text, contents);
}


FileLock::FileLock(const char* path)
{
    Path target;
    Path lockPath;
    if (!resolve(path, target) || !lockPath.set(target.text, lockSuffix)) {
        return;
    }
    // The lock is taken on a file of its own beside the table, which outlives every save: the
    // table itself is replaced by another file at each save. Where no such file can be made the
    // table is written in place, so a lock on it holds.
    HANDLE file = CreateFileA(lockPath.text, GENERIC_READ, shareAll, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        file = openForReading(target.text);
    }
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    handle = reinterpret_cast<std::intptr_t>(file);
    // Windows locks keep others from reading what they cover: one byte far past any table's end
    // covers nothing that is read.
    const DWORD start = GetTickCount();
    for (;;) {
        OVERLAPPED where{};
        where.Offset = 0;
        where.OffsetHigh = 0x7FFFFFFF;
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) {
            locked = true;
            return;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION || GetTickCount() - start >= lockWait) {
            return;
        }
        Sleep(lockRetry);
    }
}

FileLock::~FileLock()
{
    if (handle != -1) {
        // Closing the handle releases its lock.
        CloseHandle(toHandle(handle));
    }
}

}  // namespace FileIo
