/*
 * Checks formatRow, which writes a row into the caller's buffer, against rowText, which returns
 * the same row as a string. The first test compares the two for names and scores around the row
 * width of 30; the second gives formatRow buffers that are too small, a missing row and no buffer
 * at all.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <span>
#include <string_view>

#include "screens/highscore_table.h"

namespace {

// The high-score list forms its rows in a buffer of its own rather than in new strings; they
// must read as the rows that rowText gives.
TEST(HighscoreRowInABuffer, ReadsAsRowText)
{
    struct Case {
        const char* what;
        std::string name;
        std::uint32_t score;
    };
    const Case cases[] = {
        {"a short name", "BOB", 70},
        {"the anonymous name", "john doe", 1234},
        {"a score of 0", "ANN", 0},
        {"name and score of exactly 30", std::string(26, 'N'), 1234},
        {"name and score of 31, no dots", std::string(27, 'N'), 1234},
        {"an empty name", "", 4294967295u},
        {"the longest name a line of the file holds, the longest score", std::string(62, 'L'), 4294967295u},
        {"spaces kept", " A B ", 5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        HighscoreTable table;
        table.insert(test.name, test.score);
        char buffer[HighscoreTable::longestRow];
        EXPECT_EQ(table.formatRow(0, buffer), table.rowText(0));
    }
}

TEST(HighscoreRowInABuffer, IsCutToTheBufferAndEmptyPastTheLastEntry)
{
    HighscoreTable table;
    table.insert("BOB", 70);
    char small[8];
    // The full row is BOB, 25 dots and 70. The cut takes its end, so the score is lost and the
    // name stays.
    EXPECT_EQ(table.formatRow(0, small), "BOB.....");
    char tiny[2];
    EXPECT_EQ(table.formatRow(0, tiny), "BO");
    char buffer[HighscoreTable::longestRow];
    EXPECT_EQ(table.formatRow(1, buffer), "");
    EXPECT_EQ(table.formatRow(0, std::span<char>()), "");
}

}  // namespace
