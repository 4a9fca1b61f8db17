/*
 * Checks the high-score table in memory and in its file: which scores it takes, how they rank, how
 * lines are parsed, what a save writes and when refresh reads again. Helpers turn tables into
 * lists of name and score and back, so a test compares a whole table at once. The file has a fixed
 * name in the working directory, so a test that loads or saves creates a HighscoreTestFolder first
 * and keeps it alive until its last check.
 */
#include "screens/highscore_table.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "screens/highscore_test_folder.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::uint32_t>>;

// Copies the entries in the order of their rank, so a comparison of two lists also checks the
// order and the number of entries.
Entries entriesOf(const HighscoreTable& table)
{
    Entries entries;
    for (unsigned i = 0; i < table.count(); ++i) {
        entries.emplace_back(table.entry(i).name, table.entry(i).score);
    }
    return entries;
}

// Inserts in the order of the list, which need not be sorted. The order still matters for equal
// scores, where the earlier one ranks higher, and an eleventh entry pushes one out or is refused.
HighscoreTable tableOf(const Entries& entries)
{
    HighscoreTable table;
    for (const auto& [name, score] : entries) {
        table.insert(name, score);
    }
    return table;
}

// Starts from an empty table, because load adds to what is there; the result then comes from the
// file alone.
HighscoreTable loaded()
{
    HighscoreTable table;
    table.load();
    return table;
}

// A file without a value means that none is created, while an empty string creates a file of 0
// bytes. The expected entries stand in order of rank, not of lines.
struct LoadCase {
    const char* label;
    std::optional<std::string> file;
    Entries expected;
};

// The parentheses choose the constructor that repeats a character; braces would be read as a list
// of characters.
std::string repeated(char c, std::size_t n)
{
    return std::string(n, c);
}

// The cases fix the grammar of a line: the name runs to the first semicolon, then come optional
// white space, an optional sign and digits up to the first other character. Scores are taken
// modulo 2^32, so -1 reads as 4294967295 and 4294967297 as 1.
std::vector<LoadCase> loadCases()
{
    // Lengths follow from 63 usable characters in a line, line end not counted: a name of 52, the
    // separator and ten digits fill it. With a name of 60, only two digits of 123456789 fit, so
    // the score is 12 and the name is then cut to 52.
    return {
        {"no file", std::nullopt, {}},
        {"empty file", "", {}},
        {"a line without a separator is skipped", "ANN 100\r\nBOB;5\r\n", {{"BOB", 5}}},
        {"empty lines are skipped", "\r\n\n\r\nBOB;5\r\n\r\n", {{"BOB", 5}}},
        {"empty name", ";40\r\n", {{"", 40}}},
        {"nothing after the separator", "ANN;\r\n", {{"ANN", 0}}},
        {"a score without digits", "ANN;abc\r\n", {{"ANN", 0}}},
        {"digits up to the first other character", "ANN; 12abc\r\n", {{"ANN", 12}}},
        {"every kind of leading white space", "ANN;\t\v\f\r 7\r\n", {{"ANN", 7}}},
        {"white space after the sign ends the number", "ANN;- 7\r\n", {{"ANN", 0}}},
        {"the name ends at the first separator", "A;B;7\r\n", {{"A", 0}}},
        {"the name is kept as it stands", "  Ann Lee ;9\r\n", {{"  Ann Lee ", 9}}},
        {"a plus sign", "ANN;+15\r\n", {{"ANN", 15}}},
        {"a minus sign wraps", "ANN;-1\r\n", {{"ANN", 4294967295u}}},
        {"minus zero", "ANN;-0\r\n", {{"ANN", 0}}},
        {"the largest score", "ANN;4294967295\r\n", {{"ANN", 4294967295u}}},
        {"2^32 wraps to 0", "ANN;4294967296\r\n", {{"ANN", 0}}},
        {"2^32 + 1 wraps to 1", "ANN;4294967297\r\n", {{"ANN", 1}}},
        {"bare line feeds and no final line end", "ANN;3\r\nBOB;2\nCAT;1",
         {{"ANN", 3}, {"BOB", 2}, {"CAT", 1}}},
        {"a carriage return inside a line is part of it", "A\rB;4\n", {{"A\rB", 4}}},
        {"a line of 63 characters is used whole",
         repeated('n', 52) + ";4294967295\r\nBOB;5\r\n", {{repeated('n', 52), 4294967295u}, {"BOB", 5}}},
        {"a line of 63 characters without a line end",
         repeated('n', 52) + ";4294967295", {{repeated('n', 52), 4294967295u}}},
        {"a line of 64 characters is cut to 63",
         repeated('n', 52) + ";42949672951\r\nBOB;5\r\n", {{repeated('n', 52), 4294967295u}, {"BOB", 5}}},
        {"a name longer than a line holds with the widest score is cut to 52",
         repeated('n', 58) + ";1234\r\nBOB;5\r\n", {{repeated('n', 52), 1234}, {"BOB", 5}}},
        {"a hand-written name of 53 with a negative score",
         repeated('h', 53) + ";-1\r\n", {{repeated('h', 52), 4294967295u}}},
        {"a line of 70 characters is cut and reading goes on",
         repeated('x', 60) + ";123456789\r\nBOB;5\r\nCAT;4\r\n",
         {{repeated('x', 52), 12}, {"BOB", 5}, {"CAT", 4}}},
        {"a long line whose separator is past the cut is skipped",
         repeated('y', 65) + ";9\r\nCAT;1\r\n", {{"CAT", 1}}},
        {"a line longer than the read buffer", repeated('z', 2000) + ";9\nCAT;1\n", {{"CAT", 1}}},
        {"lines come out by descending score", "LOW;1\r\nHIGH;300\r\nMID;20\r\n",
         {{"HIGH", 300}, {"MID", 20}, {"LOW", 1}}},
        {"scores compare unsigned", "SMALL;5\r\nBIG;4000000000\r\n",
         {{"BIG", 4000000000u}, {"SMALL", 5}}},
        {"eleven lines keep the ten highest",
         "P1;10\r\nP2;20\r\nP3;30\r\nP4;40\r\nP5;50\r\nP6;60\r\nP7;70\r\nP8;80\r\nP9;90\r\n"
         "P10;100\r\nP11;110\r\n",
         {{"P11", 110}, {"P10", 100}, {"P9", 90}, {"P8", 80}, {"P7", 70}, {"P6", 60},
          {"P5", 50}, {"P4", 40}, {"P3", 30}, {"P2", 20}}},
        {"for the last place the earlier line wins",
         "P1;90\r\nP2;80\r\nP3;70\r\nP4;60\r\nP5;50\r\nP6;40\r\nP7;30\r\nP8;20\r\nP9;10\r\n"
         "FIRST;5\r\nSECOND;5\r\n",
         {{"P1", 90}, {"P2", 80}, {"P3", 70}, {"P4", 60}, {"P5", 50}, {"P6", 40},
          {"P7", 30}, {"P8", 20}, {"P9", 10}, {"FIRST", 5}}},
    };
}

TEST(HighscoreTableFile, LoadGivesTheEntriesOfTheFile)
{
    for (const LoadCase& row : loadCases()) {
        SCOPED_TRACE(row.label);
        // A new folder for each case keeps the file of one case from being read by the next.
        HighscoreTestFolder folder;
        if (row.file) {
            writeBytes(highscoreFile, *row.file);
        }
        EXPECT_EQ(entriesOf(loaded()), row.expected);
    }
}

TEST(HighscoreTableFile, LoadAddsToTheEntriesAlreadyThere)
{
    HighscoreTestFolder folder;
    writeBytes(highscoreFile, "FILE;5\r\nTOP;50\r\n");
    // KEPT is in the table before the load, so it counts as the earlier of the two scores of 5 and
    // stays above FILE.
    HighscoreTable table = tableOf({{"KEPT", 5}});
    table.load();
    EXPECT_EQ(entriesOf(table), (Entries{{"TOP", 50}, {"KEPT", 5}, {"FILE", 5}}));
}

TEST(HighscoreTable, AnEmptyTableTakesEveryScore)
{
    HighscoreTable table;
    EXPECT_EQ(table.count(), 0u);
    EXPECT_TRUE(table.qualifies(0));
    EXPECT_TRUE(table.qualifies(4294967295u));
    // Asking for a row that does not exist is allowed and gives an empty string.
    EXPECT_EQ(table.rowText(0), "");
}

TEST(HighscoreTable, AFullTableTakesOnlyAScoreAboveItsLowest)
{
    Entries ten;
    for (std::uint32_t score = 1400; score >= 500; score -= 100) {
        ten.emplace_back("E" + std::to_string(score), score);
    }
    HighscoreTable table = tableOf(ten);
    ASSERT_EQ(table.count(), 10u);

    // A full table wants a score strictly above its lowest: 500 only ties with the last entry, 501
    // beats it.
    EXPECT_FALSE(table.qualifies(500));
    EXPECT_TRUE(table.qualifies(501));

    table.insert("SAME", 500);
    table.insert("LESS", 0);
    EXPECT_EQ(entriesOf(table), ten);

    table.insert("NEW", 501);
    Entries expected = ten;
    // 501 is still below the 600 of the ninth entry, so NEW takes the last place and E500 drops
    // out.
    expected.back() = {"NEW", 501};
    EXPECT_EQ(entriesOf(table), expected);

    table.insert("TOP", 5000);
    // TOP enters at the front and pushes out the last entry, which is now NEW.
    expected.pop_back();
    expected.insert(expected.begin(), {"TOP", 5000});
    EXPECT_EQ(entriesOf(table), expected);
}

TEST(HighscoreTable, APartFullTableTakesAndQualifiesAnyScore)
{
    HighscoreTable table = tableOf({{"A", 900}, {"B", 800}, {"C", 700}});
    EXPECT_TRUE(table.qualifies(700));
    EXPECT_TRUE(table.qualifies(650));
    EXPECT_TRUE(table.qualifies(0));
    EXPECT_TRUE(table.qualifies(701));

    // With free places left, neither a score below the lowest nor a score of 0 is refused.
    table.insert("D", 650);
    table.insert("E", 0);
    EXPECT_EQ(entriesOf(table), (Entries{{"A", 900}, {"B", 800}, {"C", 700}, {"D", 650}, {"E", 0}}));
}

TEST(HighscoreTable, ANewEntryGoesBelowEqualScores)
{
    // SECOND arrives after LOW but must rank above it, directly below FIRST: the score decides
    // first, the order of arrival only between equals.
    HighscoreTable table = tableOf({{"FIRST", 7}, {"LOW", 1}, {"SECOND", 7}, {"TOP", 9}});
    table.insert("THIRD", 7);
    EXPECT_EQ(entriesOf(table),
              (Entries{{"TOP", 9}, {"FIRST", 7}, {"SECOND", 7}, {"THIRD", 7}, {"LOW", 1}}));
}

TEST(HighscoreTable, ANameNeverHoldsWhatWouldSplitItsLine)
{
    HighscoreTestFolder folder;
    HighscoreTable table = tableOf({{"AB;C", 5}, {"X\nY", 4}, {"KEEP\r ME", 3}});
    // insert cuts a name at a semicolon or a line feed, since either would end the name early when
    // the file is read. A carriage return inside a name does no such harm and stays.
    EXPECT_EQ(entriesOf(table), (Entries{{"AB", 5}, {"X", 4}, {"KEEP\r ME", 3}}));
    ASSERT_TRUE(table.save());
    EXPECT_EQ(entriesOf(loaded()), entriesOf(table));
}

TEST(HighscoreTable, RowTextFillsThirtyCharactersWithDots)
{
    struct Row {
        std::string name;
        std::uint32_t score;
        std::string expected;
    };
    // The dots fill what name and digits leave of 30: john doe and 1234 take 12, so 18 are dots.
    // At 28 and 2 none are left, and beyond that the row grows past 30 instead of being cut.
    const Row rows[] = {
        {"john doe", 1234, "john doe" + repeated('.', 18) + "1234"},
        {"BOB", 70, "BOB" + repeated('.', 25) + "70"},
        {"", 0, repeated('.', 29) + "0"},
        {"FOUR MILLIARDS", 4294967295u, "FOUR MILLIARDS" + repeated('.', 6) + "4294967295"},
        {repeated('n', 28), 12, repeated('n', 28) + "12"},
        {repeated('n', 29), 12, repeated('n', 29) + "12"},
        {repeated('n', 40), 5, repeated('n', 40) + "5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tableOf({{row.name, row.score}}).rowText(0), row.expected);
    }
}

TEST(HighscoreTableFile, SaveWritesOneLineAnEntryWithCarriageReturnAndLineFeed)
{
    HighscoreTestFolder folder;
    HighscoreTable table = tableOf({{"ANN", 1250}, {" x y ", 0}, {"MAX", 4294967295u}});
    ASSERT_TRUE(table.save());
    EXPECT_EQ(readBytes(highscoreFile), "MAX;4294967295\r\nANN;1250\r\n x y ;0\r\n");
    EXPECT_EQ(folder.contents(), std::set<std::string>{highscoreFile});
}

TEST(HighscoreTableFile, EqualScoresKeepTheirOrderThroughLoadAndSave)
{
    HighscoreTestFolder folder;
    // The second line ends in a bare line feed; the save gives it the same line end as the others.
    writeBytes(highscoreFile, "A;7\r\nB;7\nC;9\r\n");
    HighscoreTable table = loaded();
    table.insert("D", 7);
    ASSERT_TRUE(table.save());
    EXPECT_EQ(readBytes(highscoreFile), "C;9\r\nA;7\r\nB;7\r\nD;7\r\n");
    EXPECT_EQ(entriesOf(loaded()), (Entries{{"C", 9}, {"A", 7}, {"B", 7}, {"D", 7}}));
}

TEST(HighscoreTableFile, TenEntriesSaveAsExactlyTenLinesAndReadBackUnchanged)
{
    HighscoreTestFolder folder;
    Entries ten;
    for (std::uint32_t i = 0; i < 10; ++i) {
        // The smallest score is 4294967295 - 9 * 400000000 = 694967295, so nothing wraps and the
        // list is already in order of rank.
        ten.emplace_back("PLAYER " + std::to_string(i), 4294967295u - i * 400000000u);
    }
    // The longest name whose line, with the largest score, still fits the line length.
    ten.front() = {repeated('w', 52), 4294967295u};
    HighscoreTable table = tableOf(ten);
    // The table is full and 1 is below its lowest score, so LATE must not show up as an eleventh
    // line.
    table.insert("LATE", 1);
    ASSERT_TRUE(table.save());

    const std::string bytes = readBytes(highscoreFile);
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++lines;
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "line feed without carriage return at " << i;
        }
    }
    EXPECT_EQ(lines, 10u);
    // For an empty file, size() - 2 would wrap to a huge position and substr would throw, so the
    // test stops here first.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(entriesOf(loaded()), ten);
}

TEST(HighscoreTableFile, SaveReplacesALongerFileWhole)
{
    HighscoreTestFolder folder;
    std::string old;
    for (int i = 0; i < 10; ++i) {
        old += "SOMEBODY WITH A LONG NAME;" + std::to_string(1000000 + i) + "\r\n";
    }
    // The old file has ten lines of 35 bytes, 350 in all, and the new one has 7. Writing over it
    // without dropping the rest would leave old lines behind.
    writeBytes(highscoreFile, old);

    ASSERT_TRUE(tableOf({{"ONE", 1}}).save());
    EXPECT_EQ(readBytes(highscoreFile), "ONE;1\r\n");

    // Saving an empty table empties the file and does not remove it.
    ASSERT_TRUE(HighscoreTable().save());
    EXPECT_TRUE(std::filesystem::exists(highscoreFile));
    EXPECT_EQ(readBytes(highscoreFile), "");
    EXPECT_EQ(folder.contents(), std::set<std::string>{highscoreFile});
}

TEST(HighscoreTableFile, AnEmptyTableSavesAnEmptyFile)
{
    HighscoreTestFolder folder;
    // Here no file exists beforehand, so the save has to create one although it has nothing to
    // write.
    ASSERT_TRUE(HighscoreTable().save());
    EXPECT_TRUE(std::filesystem::exists(highscoreFile));
    EXPECT_EQ(std::filesystem::file_size(highscoreFile), 0u);
}

} // namespace

namespace {

// Whatever a table takes, its file gives back: among them the inputs with which fuzzing once
// found a table that did not, a long name with the widest score or a negative one.
TEST(HighscoreTableFile, EverySavedTableLoadsBackTheSame)
{
    // The loaded table is compared with what the table held before the save, not with this list,
    // because insert may already have shortened a name.
    struct RoundTrip {
        const char* label;
        Entries inserted;
    };
    const RoundTrip cases[] = {
        {"a name of 63 characters", {{repeated('y', 63), 5}}},
        {"a name of 53 characters with the widest score", {{repeated('h', 53), 4294967295u}}},
        {"a name of 52 characters with the widest score", {{repeated('w', 52), 4294967295u}}},
        {"names far longer than a line", {{repeated('a', 500), 1}, {repeated('b', 64), 2}}},
        {"separators and line ends cut a name", {{"A;B", 3}, {"C\nD", 4}, {"E\r", 5}}},
        {"a carriage return inside a name", {{"F\rG", 6}}},
        {"an empty name and a score of 0", {{"", 0}}},
        {"white space around a name", {{"  spaced  ", 7}}},
        {"ten long names with the widest scores",
         {{repeated('0', 60), 4294967295u}, {repeated('1', 60), 4294967294u}, {repeated('2', 60), 4294967293u},
          {repeated('3', 60), 4294967292u}, {repeated('4', 60), 4294967291u}, {repeated('5', 60), 4294967290u},
          {repeated('6', 60), 4294967289u}, {repeated('7', 60), 4294967288u}, {repeated('8', 60), 4294967287u},
          {repeated('9', 60), 4294967286u}}},
    };
    for (const RoundTrip& test : cases) {
        SCOPED_TRACE(test.label);
        HighscoreTestFolder folder;
        const HighscoreTable table = tableOf(test.inserted);
        // A longer name would not survive the file: 53 characters, the separator and ten digits
        // make 64, one more than a line may use.
        for (unsigned i = 0; i < table.count(); ++i) {
            EXPECT_LE(table.entry(i).name.size(), HighscoreLimits::longestName);
        }
        ASSERT_TRUE(table.save());
        EXPECT_EQ(entriesOf(loaded()), entriesOf(table));
    }
}

// Sets the file's times an hour back, so that its identity is settled.
void age(const char* path)
{
    // last_write_time takes time points of the file clock, so the present is read from that clock
    // too.
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(path, hourAgo);
}

// The same bytes written over the file's own, in place, leaving its times as they were: what only
// a read of the file could notice.
void overwriteUnnoticed(const char* path, const std::string& bytes)
{
    // Writing changes the time, so it is read beforehand.
    const auto time = std::filesystem::last_write_time(path);
    // Opening for both reading and writing keeps the existing file and its content. The new bytes
    // must be as many as the old: fewer would leave the old end in place, more would change the
    // size.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered. Done after the time is set back, it would change
    // the time again.
    file.close();
    std::filesystem::last_write_time(path, time);
}

// One table goes through all the steps, and each step builds on the file that the table read last,
// so their order matters. Unlike load, refresh replaces the entries: ANN is gone once BOB and CAT
// are read.
TEST(HighscoreTableFile, RefreshReadsTheFileOnlyWhenItIsNotTheOneItRead)
{
    HighscoreTestFolder folder;
    HighscoreTable table;
    table.refresh();
    EXPECT_EQ(entriesOf(table), Entries{});

    writeBytes(highscoreFile, "ANN;10\r\n");
    table.refresh();
    EXPECT_EQ(entriesOf(table), (Entries{{"ANN", 10}})) << "a new file";

    // The refresh after ageing lets the table read the file with its settled time. Only then can
    // the overwritten file pass for the same one, and ANN shows that it was not read.
    age(highscoreFile);
    table.refresh();
    overwriteUnnoticed(highscoreFile, "BOB;20\r\n");
    table.refresh();
    EXPECT_EQ(entriesOf(table), (Entries{{"ANN", 10}})) << "an unchanged file was read again";

    writeBytes(highscoreFile, "BOB;20\r\nCAT;5\r\n");
    age(highscoreFile);
    table.refresh();
    EXPECT_EQ(entriesOf(table), (Entries{{"BOB", 20}, {"CAT", 5}})) << "a file of another size";

    // Both contents have 15 bytes, so the size tells nothing; the time, moved on by one second, is
    // the only sign.
    overwriteUnnoticed(highscoreFile, "DAN;30\r\nEVE;6\r\n");
    std::filesystem::last_write_time(highscoreFile, std::filesystem::last_write_time(highscoreFile) +
                                                        std::chrono::seconds(1));
    table.refresh();
    EXPECT_EQ(entriesOf(table), (Entries{{"DAN", 30}, {"EVE", 6}})) << "a file written since";

    // This file gets the size and the time of the one it replaces, and a rename keeps both. Only
    // its being a different file is left to notice.
    writeBytes("replacement", "FAY;40\r\nGUS;7\r\n");
    age("replacement");
    std::filesystem::last_write_time("replacement", std::filesystem::last_write_time(highscoreFile));
    std::filesystem::rename("replacement", highscoreFile);
    table.refresh();
    EXPECT_EQ(entriesOf(table), (Entries{{"FAY", 40}, {"GUS", 7}})) << "another file of the same size and time";

    // A file changed a moment ago may change again within the same tick of the file time: it is
    // read each time until it has settled.
    writeBytes(highscoreFile, "HAL;50\r\n");
    table.refresh();
    overwriteUnnoticed(highscoreFile, "IDA;60\r\n");
    table.refresh();
    EXPECT_EQ(entriesOf(table), (Entries{{"IDA", 60}})) << "a fresh file was trusted";

    // A missing file counts as an empty table, so the entries read earlier must not linger.
    std::filesystem::remove(highscoreFile);
    table.refresh();
    EXPECT_EQ(entriesOf(table), Entries{}) << "a removed file";
}

}  // namespace
