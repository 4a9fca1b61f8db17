// The score file as players leave it: frozen read-only, unreadable, a link, in a folder that
// takes no new file, with the leftovers of saves that died, or something that is no file at all.
// Each case is stored into and read as the player, so that permissions hold for a root test run.
#ifdef __linux__

#include "screens/highscore_table.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/files/file_io.h"
#include "screens/highscore_test_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string oldFile = "OLD ONE;300\r\nOLD TWO;200\r\n";
// The old file with NEW;250 stored into it.
const std::string storedFile = "OLD ONE;300\r\nNEW;250\r\nOLD TWO;200\r\n";

void writeAs(const fs::path& path, const std::string& bytes, fs::perms mode)
{
    writeBytes(path.string(), bytes);
    giveToPlayer(path);
    fs::permissions(path, mode);
}

fs::perms modeOf(const fs::path& path)
{
    return fs::status(path).permissions() & fs::perms::mask;
}

struct FileCase {
    const char* label;
    // Sets the working folder up, as the test process.
    void (*prepare)();
    bool stored;  // what record gives
    // The file whose bytes and mode are checked, and what they must be; no bytes are read from
    // what is no plain file.
    const char* checked;
    std::optional<std::string> bytes;
    std::optional<fs::perms> mode;
    std::set<std::string> contents;  // of the working folder afterwards
    // Done as root rather than as the player.
    bool asRoot = false;
};

const std::vector<FileCase>& fileCases()
{
    static const std::vector<FileCase> cases = {
        {"a missing file is made", [] {}, true, highscoreFile, "NEW;250\r\n", std::nullopt,
         {highscoreFile}},
        {"a writable file is replaced and keeps its mode",
         [] { writeAs(highscoreFile, oldFile, fs::perms(0640)); }, true, highscoreFile, storedFile,
         fs::perms(0640), {highscoreFile}},
        {"a read-only file stays as it was and the save fails",
         [] { writeAs(highscoreFile, oldFile, fs::perms(0444)); }, false, highscoreFile, oldFile,
         fs::perms(0444), {highscoreFile}},
        {"a file that can be written but not read is not replaced",
         [] { writeAs(highscoreFile, oldFile, fs::perms(0200)); }, false, highscoreFile, oldFile,
         fs::perms(0200), {highscoreFile}},
        {"a file with no permissions at all is not replaced",
         [] { writeAs(highscoreFile, oldFile, fs::perms(0)); }, false, highscoreFile, oldFile,
         fs::perms(0), {highscoreFile}},
        {"a link's target is replaced, with its mode, and the link stays",
         [] {
             fs::create_directory("elsewhere");
             giveToPlayer("elsewhere");
             writeAs("elsewhere/scores", oldFile, fs::perms(0600));
             fs::create_symlink("elsewhere/scores", highscoreFile);
             giveToPlayer(highscoreFile);
         },
         true, "elsewhere/scores", storedFile, fs::perms(0600), {highscoreFile, "elsewhere"}},
        {"a writable file in a folder that takes no new file is rewritten in place",
         [] {
             writeAs(highscoreFile, oldFile, fs::perms(0666));
             fs::permissions(".", fs::perms(0555));
         },
         true, highscoreFile, storedFile, fs::perms(0666), {highscoreFile}},
        {"a read-only file in a folder that takes no new file stays",
         [] {
             writeAs(highscoreFile, oldFile, fs::perms(0444));
             fs::permissions(".", fs::perms(0555));
         },
         false, highscoreFile, oldFile, fs::perms(0444), {highscoreFile}},
        {"temporary files of saves that died go, other files stay",
         [] {
             writeAs(highscoreFile, oldFile, fs::perms(0644));
             for (const char* name : {"highscores.krl.1.tmp", "highscores.krl.4000000.tmp",
                                      "highscores.krl.12x.tmp", "other.1.tmp", "highscores.krl.tmp"}) {
                 writeAs(name, "LEFT;1\r\n", fs::perms(0644));
             }
         },
         true, highscoreFile, storedFile, fs::perms(0644),
         {highscoreFile, "highscores.krl.12x.tmp", "other.1.tmp", "highscores.krl.tmp"}},
        {"a named pipe is neither read nor replaced",
         [] {
             mkfifo(highscoreFile, 0666);
             giveToPlayer(highscoreFile);
         },
         false, highscoreFile, std::nullopt, std::nullopt, {highscoreFile}},
        {"a link to a device that never ends is neither read nor replaced",
         [] { fs::create_symlink("/dev/zero", highscoreFile); }, false, highscoreFile,
         std::nullopt, std::nullopt, {highscoreFile}},
        {"a folder of that name is left alone",
         [] {
             fs::create_directory(highscoreFile);
             giveToPlayer(highscoreFile);
         },
         false, highscoreFile, std::nullopt, std::nullopt, {highscoreFile}},
        {"root saving the player's file keeps its owner and mode",
         [] { writeAs(highscoreFile, oldFile, fs::perms(0600)); }, true, highscoreFile, storedFile,
         fs::perms(0600), {highscoreFile}, true},
    };
    return cases;
}

TEST(HighscoreFileCases, StoringKeepsWhatCannotBeReplacedAndReplacesTheRestWhole)
{
    for (const FileCase& test : fileCases()) {
        SCOPED_TRACE(test.label);
        HighscoreTestFolder folder;
        giveToPlayer(folder.folder());
        test.prepare();
        const int result = inChild([&] {
            if (!test.asRoot && !becomePlayer()) {
                return childSetupFailed;
            }
            HighscoreTable table;
            return table.record("NEW", 250) ? childSucceeded : childFailed;
        });
        fs::permissions(folder.folder(), fs::perms(0755));

        EXPECT_EQ(result, test.stored ? childSucceeded : childFailed);
        if (test.mode) {
            EXPECT_EQ(modeOf(test.checked), *test.mode);
        }
        if (test.bytes) {
            fs::permissions(test.checked, fs::perms::owner_read, fs::perm_options::add);
            EXPECT_EQ(readBytes(test.checked), *test.bytes);
        }
        EXPECT_EQ(folder.contents(), test.contents);
        struct stat status;
        if (geteuid() == 0 && lstat(highscoreFile, &status) == 0 && !S_ISLNK(status.st_mode) &&
            !fs::is_directory(highscoreFile)) {
            EXPECT_EQ(status.st_uid, player) << "the file changed hands";
        }
    }
}

// The page keeps a lasting copy of the file whenever a save has changed it: a save is told to the
// listener, with the file's name, exactly when it changed the file.
std::vector<std::string> toldPaths;

TEST(HighscoreFileCases, EverySaveThatChangedTheFileIsToldAndNoOther)
{
    constexpr int toldWrongly = 3;
    for (const FileCase& test : fileCases()) {
        SCOPED_TRACE(test.label);
        HighscoreTestFolder folder;
        giveToPlayer(folder.folder());
        test.prepare();
        const int result = inChild([&] {
            if (!test.asRoot && !becomePlayer()) {
                return childSetupFailed;
            }
            toldPaths.clear();
            FileIo::listenToReplacedFiles([](const char* path) { toldPaths.emplace_back(path); });
            const bool stored = HighscoreTable().record("NEW", 250);
            const std::vector<std::string> expected =
                stored ? std::vector<std::string>{highscoreFile} : std::vector<std::string>{};
            if (toldPaths != expected) {
                return toldWrongly;
            }
            return stored ? childSucceeded : childFailed;
        });
        fs::permissions(folder.folder(), fs::perms(0755));
        EXPECT_EQ(result, test.stored ? childSucceeded : childFailed);
    }
}

// What the list and the end of a match see: the table of the file, or an empty table with the
// word that the file could not be read, and never a wait.
TEST(HighscoreFileCases, LoadingReadsOnlyPlainFilesItMayRead)
{
    struct LoadCase {
        const char* label;
        void (*prepare)();
        bool read;
        unsigned entries;
    };
    const LoadCase cases[] = {
        {"no file", [] {}, true, 0},
        {"a plain file", [] { writeAs(highscoreFile, oldFile, fs::perms(0644)); }, true, 2},
        {"a file that may only be written", [] { writeAs(highscoreFile, oldFile, fs::perms(0200)); },
         false, 0},
        {"a named pipe with no writer",
         [] {
             mkfifo(highscoreFile, 0666);
             giveToPlayer(highscoreFile);
         },
         false, 0},
        {"a link to /dev/zero", [] { fs::create_symlink("/dev/zero", highscoreFile); }, false, 0},
        {"a folder", [] { fs::create_directory(highscoreFile); }, false, 0},
    };
    for (const LoadCase& test : cases) {
        SCOPED_TRACE(test.label);
        HighscoreTestFolder folder;
        giveToPlayer(folder.folder());
        test.prepare();
        const int result = inChild([&] {
            if (!becomePlayer()) {
                return childSetupFailed;
            }
            HighscoreTable table;
            const bool read = table.load();
            if (table.count() != test.entries) {
                return childSetupFailed + 1;
            }
            table.refresh();
            if (table.count() != test.entries) {
                return childSetupFailed + 2;
            }
            return read ? childSucceeded : childFailed;
        });
        EXPECT_EQ(result, test.read ? childSucceeded : childFailed);
    }
}

// A save that is still writing its temporary file holds it; only a later save, once that one has
// ended, may take it for a leftover.
TEST(HighscoreFileCases, TheTemporaryFileOfARunningSaveStays)
{
    HighscoreTestFolder folder;
    writeBytes(highscoreFile, oldFile);
    int release[2];
    int ready[2];
    ASSERT_EQ(pipe(release), 0);
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    const std::string temporary = std::string(highscoreFile) + "." + std::to_string(writer == 0 ? getpid() : writer) + ".tmp";
    if (writer == 0) {
        close(release[1]);
        close(ready[0]);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        const char byte = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1) {
            _exit(1);
        }
        char ignored;
        while (read(release[0], &ignored, 1) > 0) {
        }
        _exit(0);
    }
    close(release[0]);
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);

    EXPECT_TRUE(HighscoreTable().record("NEW", 250));
    EXPECT_TRUE(fs::exists(temporary)) << "the running save's file was taken";

    close(release[1]);
    int status = 0;
    waitpid(writer, &status, 0);
    close(ready[0]);
    EXPECT_TRUE(HighscoreTable().record("LATER", 1));
    EXPECT_FALSE(fs::exists(temporary)) << "the dead save's file is left";
    EXPECT_EQ(readBytes(highscoreFile), "OLD ONE;300\r\nNEW;250\r\nOLD TWO;200\r\nLATER;1\r\n");
}

}  // namespace

#endif
