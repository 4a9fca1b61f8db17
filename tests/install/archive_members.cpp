/*
 * Tells why two packages differ, first by their bytes and then, for archives, member by member
 * with the archive tools' listings. The comparison is recursive: members of the same name are
 * unpacked side by side and compared again under a longer path, so a .deb leads to its tar
 * archives and those to single files. An empty text means equality at every level, and each
 * finding is appended as text of its own.
 */
#include "install/archive_members.h"

#include <sstream>
#include <vector>

#include "install/installation.h"
#include "support/work_folder.h"

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

enum class Kind { deb, tar, zip, other };

// The name alone decides, so an archive held in another one is recognised by its member name.
Kind kindOf(const std::string& name)
{
    if (endsWith(name, ".deb")) {
        return Kind::deb;
    }
    if (endsWith(name, ".tar.gz") || endsWith(name, ".tar.xz") || endsWith(name, ".tar.zst") ||
        endsWith(name, ".tar")) {
        return Kind::tar;
    }
    return endsWith(name, ".zip") ? Kind::zip : Kind::other;
}

// One member of an archive: its name, and a line of what the archive records of it besides.
struct Member {
    std::string name;
    std::string record;
};

std::vector<std::string> outputLines(const std::string& command)
{
    const CommandResult run = runCaptured(command);
    std::vector<std::string> lines;
    std::istringstream stream(run.output);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The members in archive order; `names` and `records` are listed by the archive's own tools.
std::vector<Member> membersOf(Kind kind, const fs::path& archive)
{
    const std::string file = shellQuoted(archive.string());
    std::vector<std::string> names;
    std::vector<std::string> records;
    switch (kind) {
    case Kind::deb:
        names = outputLines("ar t " + file);
        records = outputLines("ar tv " + file);
        break;
    case Kind::tar:
        names = outputLines("tar -tf " + file);
        // Numeric owners and full times show differences that owner names, or times cut to the
        // minute, would hide.
        records = outputLines("tar --numeric-owner --full-time -tvf " + file);
        break;
    case Kind::zip:
        names = outputLines("zipinfo -1 " + file);
        // sed drops the two heading lines and the closing total, so that record i belongs to name
        // i.
        records = outputLines("zipinfo -l -T " + file + " | sed '1,2d;$d'");
        break;
    case Kind::other:
        break;
    }
    std::vector<Member> members;
    for (std::size_t i = 0; i < names.size(); ++i) {
        members.push_back({names[i], i < records.size() ? records[i] : std::string()});
    }
    return members;
}

// Unpacks one member of an archive into `into`, named as it is; the path of the copy.
fs::path unpacked(Kind kind, const fs::path& archive, const std::string& member, const fs::path& into)
{
    // Only the last part of the member's name is kept, so no subfolders are needed, but `into`
    // itself must exist.
    const fs::path copy = into / fs::path(member).filename();
    const std::string from = shellQuoted(archive.string());
    const std::string to = shellQuoted(copy.string());
    const std::string name = shellQuoted(member);
    switch (kind) {
    case Kind::deb:
        runCaptured("ar p " + from + " " + name + " >" + to);
        break;
    case Kind::tar:
        // Printing the contents instead of extracting them keeps the member's stored path, owner
        // and mode off the disk.
        runCaptured("tar -xOf " + from + " " + name + " >" + to);
        break;
    case Kind::zip:
        runCaptured("unzip -p " + from + " " + name + " >" + to);
        break;
    case Kind::other:
        break;
    }
    return copy;
}

std::string firstDifferentByte(const fs::path& first, const fs::path& second)
{
    const std::string a = fileContents(first);
    const std::string b = fileContents(second);
    // Counted from 0. When one file is the start of the other, the count stops at the shorter
    // length: "abc" and "abcd" give "from byte 3 on (3 and 4 bytes)".
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        ++at;
    }
    return "from byte " + std::to_string(at) + " on (" + std::to_string(a.size()) + " and " +
           std::to_string(b.size()) + " bytes)";
}

std::string differences(const fs::path& first, const fs::path& second, const std::string& where)
{
    if (fileContents(first) == fileContents(second)) {
        return "";
    }
    const Kind kind = kindOf(where);
    if (kind == Kind::other) {
        return where + " differs " + firstDifferentByte(first, second) + "\n";
    }
    const std::vector<Member> a = membersOf(kind, first);
    const std::vector<Member> b = membersOf(kind, second);
    std::string found;
    if (a.size() != b.size()) {
        found += where + ": " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + " members\n";
    }
    const WorkFolder work;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const std::string member = where + "/" + a[i].name;
        if (a[i].name != b[i].name) {
            found += where + ": member " + std::to_string(i + 1) + " is " + a[i].name + " and " + b[i].name + "\n";
            // Different names at one position mean different members, so comparing their records
            // or contents would say nothing.
            continue;
        }
        if (a[i].record != b[i].record) {
            found += member + " is recorded differently:\n  " + a[i].record + "\n  " + b[i].record + "\n";
        }
        // The listings end a folder's name with a slash; it has a record but no contents to
        // unpack.
        if (a[i].name.back() == '/') {
            continue;
        }
        // A folder for each side and position, since both copies have the same file name and
        // members from different folders may share one too.
        const fs::path one = work.path() / ("a" + std::to_string(i));
        const fs::path two = work.path() / ("b" + std::to_string(i));
        fs::create_directories(one);
        fs::create_directories(two);
        found += differences(unpacked(kind, first, a[i].name, one), unpacked(kind, second, b[i].name, two),
                             member);
    }
    // The bytes differ but nothing inside does, for example when the same tar was compressed with
    // other settings. Without this line the result would be empty and read as equal.
    if (found.empty()) {
        found = where + " differs " + firstDifferentByte(first, second) + ", but no member does\n";
    }
    return found;
}

}  // namespace

std::string packageDifferences(const fs::path& first, const fs::path& second)
{
    // The first file's name labels the findings and decides the archive kind for both files.
    return differences(first, second, first.filename().string());
}
