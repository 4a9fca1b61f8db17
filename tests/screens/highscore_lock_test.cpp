// Games running side by side in one folder, as processes: every result that any of them stores
// is in the file afterwards, whether they store at once, one of them slowly, or one of them hangs
// with the lock.
#ifdef __linux__

#include "screens/highscore_table.h"

#include <chrono>
#include <csignal>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/files/file_io.h"
#include "screens/highscore_test_folder.h"

namespace {

using namespace std::chrono_literals;

std::set<std::string> namesInFile()
{
    HighscoreTable table;
    table.load();
    std::set<std::string> names;
    for (unsigned i = 0; i < table.count(); ++i) {
        names.insert(std::string(table.entry(i).name));
    }
    return names;
}

// Another game in the middle of a slow save, as a child process: it takes the lock and reads the
// file; once the test lets it go on, it takes `slowness` more to write the file with its entry
// added, then lets go of the lock. A holder never let go holds the lock until it is killed.
class LockHolder {
public:
    LockHolder(std::string entry, std::chrono::milliseconds slowness)
    {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            close(release[1]);
            const FileIo::FileLock lock(HighscoreTable::fileName);
            const std::string before = readBytes(HighscoreTable::fileName);
            const char byte = lock.held() ? 1 : 0;
            if (write(ready[1], &byte, 1) != 1) {
                _exit(1);
            }
            char ignored;
            while (read(release[0], &ignored, 1) > 0) {
            }
            std::this_thread::sleep_for(slowness);
            writeBytes(HighscoreTable::fileName, before + entry);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        char byte = 0;
        holding = read(ready[0], &byte, 1) == 1 && byte == 1;
        close(ready[0]);
    }

    ~LockHolder()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (release[1] >= 0) {
            close(release[1]);
        }
    }

    bool holds() const { return holding; }

    void goOn()
    {
        close(release[1]);
        release[1] = -1;
    }

    void waitForEnd()
    {
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    pid_t pid = -1;
    int release[2] = {-1, -1};
    bool holding = false;
};

TEST(HighscoreLock, GamesStoringAtOnceKeepEveryEntry)
{
    constexpr int rounds = 20;
    constexpr int games = 6;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        HighscoreTestFolder folder;
        writeBytes(highscoreFile, "EARLIER;1000\r\n");
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (int game = 0; game < games; ++game) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(start[1]);
                char ignored;
                // Every game starts its save the moment the pipe closes.
                while (read(start[0], &ignored, 1) > 0) {
                }
                _exit(HighscoreTable().record("GAME " + std::to_string(game), 100u + static_cast<unsigned>(game))
                          ? 0
                          : 1);
            }
            children.push_back(pid);
        }
        close(start[0]);
        close(start[1]);
        for (const pid_t pid : children) {
            int status = 0;
            waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::set<std::string> expected{"EARLIER"};
        for (int game = 0; game < games; ++game) {
            expected.insert("GAME " + std::to_string(game));
        }
        ASSERT_EQ(namesInFile(), expected);
        EXPECT_EQ(folder.contents(), std::set<std::string>{highscoreFile});
    }
}

TEST(HighscoreLock, AGameWaitsForTheOtherGamesSlowSaveAndKeepsBothEntries)
{
    HighscoreTestFolder folder;
    writeBytes(highscoreFile, "EARLIER;1000\r\n");
    // The other game has read the file and holds the lock; this game's save starts while the
    // other is still writing. Without waiting, this game's entry would be written first and then
    // written over.
    LockHolder other("OTHER;500\r\n", 300ms);
    ASSERT_TRUE(other.holds());
    other.goOn();
    const pid_t self = fork();
    ASSERT_GE(self, 0);
    if (self == 0) {
        _exit(HighscoreTable().record("THIS", 700) ? 0 : 1);
    }
    int status = 0;
    waitpid(self, &status, 0);
    other.waitForEnd();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readBytes(highscoreFile), "EARLIER;1000\r\nTHIS;700\r\nOTHER;500\r\n");
}

TEST(HighscoreLock, ALockHeldForEverCostsNoEntry)
{
    HighscoreTestFolder folder;
    writeBytes(highscoreFile, "EARLIER;1000\r\n");
    // The other game hangs with the lock: after its wait this save goes on without it.
    LockHolder hung("HUNG;10\r\n", 0ms);
    ASSERT_TRUE(hung.holds());
    EXPECT_TRUE(HighscoreTable().record("THIS", 700));
    EXPECT_EQ(readBytes(highscoreFile), "EARLIER;1000\r\nTHIS;700\r\n");
}

}  // namespace

#endif
