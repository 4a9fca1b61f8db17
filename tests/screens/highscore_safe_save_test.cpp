// Saves that fail or die half-way, forced through the kernel: a file size limit and SIGKILL at a
// random moment.
#ifdef __linux__

#include "screens/highscore_table.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "screens/highscore_test_folder.h"

namespace {

// These become exit statuses of a child. inChild gives -1 for a child that a signal ended, which
// matches none of the three.
constexpr int saveFailed = childFailed;
constexpr int saveSucceeded = childSucceeded;
constexpr int setupFailed = childSetupFailed;

HighscoreTable tableOfTen(const std::string& name)
{
    HighscoreTable table;
    for (std::uint32_t i = 0; i < 10; ++i) {
        table.insert(name + std::to_string(i), 100000 + i);
    }
    return table;
}

const std::string oldFile = "OLD ONE;300\r\nOLD TWO;200\r\nOLD THREE;100\r\n";

// Meant to run in a child only: the ignored signal and the limit last as long as the process, and
// a lowered hard limit cannot be raised again without privilege.
int saveWithin(const HighscoreTable& table, rlim_t fileSizeLimit)
{
    // Without this the limit kills the process instead of failing the write with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return setupFailed;
    }
    return table.save() ? saveSucceeded : saveFailed;
}

TEST(HighscoreSafeSave, AFullDiskLeavesTheOldFileAsItWas)
{
    const HighscoreTable table = tableOfTen("NEWCOMER ");
    // The limits below depend on the size of the new file, so a save without a limit measures it
    // first, in a folder of its own.
    std::size_t newSize = 0;
    {
        HighscoreTestFolder probe;
        ASSERT_TRUE(table.save());
        newSize = readBytes(highscoreFile).size();
    }
    // Each limit in the loop must be too small for the file. A line such as NEWCOMER 9;100009
    // takes 19 bytes with its line end, so ten take 190 and the last limit is 189.
    ASSERT_GT(newSize, 40u);

    for (const rlim_t limit : {rlim_t{0}, rlim_t{1}, rlim_t{40}, rlim_t(newSize - 1)}) {
        SCOPED_TRACE("room for " + std::to_string(limit) + " of " + std::to_string(newSize) + " bytes");
        HighscoreTestFolder folder;
        writeBytes(highscoreFile, oldFile);
        EXPECT_EQ(inChild([&] { return saveWithin(table, limit); }), saveFailed);
        EXPECT_EQ(readBytes(highscoreFile), oldFile);
        // A failed save must also clear away any other file it created.
        EXPECT_EQ(folder.contents(), std::set<std::string>{highscoreFile});
    }

    SCOPED_TRACE("room for exactly the new file");
    HighscoreTestFolder folder;
    writeBytes(highscoreFile, oldFile);
    EXPECT_EQ(inChild([&] { return saveWithin(table, newSize); }), saveSucceeded);
    EXPECT_EQ(readBytes(highscoreFile).size(), newSize);
    EXPECT_EQ(folder.contents(), std::set<std::string>{highscoreFile});
}

TEST(HighscoreSafeSave, ASaveKilledAtAnyMomentLeavesOneWholeTable)
{
    HighscoreTestFolder folder;
    // Long names make the file big enough for a kill to land inside its writing.
    const HighscoreTable oldTable = tableOfTen(std::string(1000, 'o'));
    const HighscoreTable newTable = tableOfTen(std::string(1000, 'n'));
    ASSERT_TRUE(newTable.save());
    const std::string newBytes = readBytes(highscoreFile);

    constexpr int timedSaves = 10;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < timedSaves; ++i) {
        ASSERT_TRUE(oldTable.save());
    }
    const auto oneSave = (std::chrono::steady_clock::now() - start) / timedSaves;
    const std::string oldBytes = readBytes(highscoreFile);
    ASSERT_NE(oldBytes, newBytes);

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 chance(seed);
    // The child saves without a pause, so delays reach over three mean saves: a mean of 200
    // microseconds gives 0 to 600. A mean of 10 would give 30, and the floor of 50 applies.
    const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(oneSave * 3).count();
    std::uniform_int_distribution<long> delay(0, std::max<long>(longest, 50));

    int interrupted = 0;
    constexpr int rounds = 250;
    for (int round = 0; round < rounds; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            newTable.save();
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1) {
                _exit(setupFailed);
            }
            // Only a signal ends this loop. Going on past it would run the parent's checks in the
            // child too, and the folder's destructor would delete files the parent still needs.
            for (;;) {
                oldTable.save();
                newTable.save();
            }
        }
        // With this copy of the write end open, the read would wait forever for a child that died
        // before sending its byte; closed, the read returns 0.
        close(ready[1]);
        // Waiting for the first save to end makes sure the child is running saves when it dies.
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(chance)));
        kill(pid, SIGKILL);
        int status = 0;
        // The child has ended for certain before the file is read. The check of started comes
        // afterwards, so a failed round leaves no child running.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(started) << "round " << round;

        const std::string bytes = readBytes(highscoreFile);
        if (bytes != oldBytes && bytes != newBytes) {
            FAIL() << "round " << round << " left a file of " << bytes.size() << " bytes";
        }
        // contents returns a copy of the names, so files can be removed in the loop. Removal keeps
        // a leftover from being counted again next round.
        for (const std::string& name : folder.contents()) {
            if (name != highscoreFile) {
                ++interrupted;
                std::filesystem::remove(name);
            }
        }
    }
    // Leftover temporary files show that kills landed in the middle of saves.
    EXPECT_GT(interrupted, 0);
}

} // namespace

#endif
