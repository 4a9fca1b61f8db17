// The score table loaded from any file: at most ten entries, by descending score, no name
// holding a separator or a line feed, and every row formed within its buffer.

#include <cstdlib>
#include <string_view>

#include "fuzz_target.h"
#include "scratch_folder.h"
#include "screens/highscore_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeWhole("highscores.krl", data, size);

    HighscoreTable table;
    table.load();
    if (table.count() > HighscoreTable::capacity) {
        std::abort();
    }
    char row[HighscoreTable::longestRow];
    for (unsigned i = 0; i < table.count(); ++i) {
        const std::string_view name = table.entry(i).name;
        if (name.find_first_of(";\n") != std::string_view::npos) {
            std::abort();
        }
        if (i > 0 && table.entry(i - 1).score < table.entry(i).score) {
            std::abort();
        }
        if (table.formatRow(i, row).size() > sizeof row) {
            std::abort();
        }
    }
    return 0;
}
