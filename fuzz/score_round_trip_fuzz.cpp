// A table loaded from any file, saved and loaded again, is the same table.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz_target.h"
#include "scratch_folder.h"
#include "screens/highscore_table.h"

namespace {

// Returns quietly when the counts and each name and score agree. Otherwise it prints both tables
// entry by entry before aborting, so the run's output shows which entry changed.
void expectSame(const HighscoreTable& first, const HighscoreTable& second)
{
    bool same = first.count() == second.count();
    // Tables of different length skip this loop, so an index below the first count is also valid
    // in the second.
    for (unsigned i = 0; same && i < first.count(); ++i) {
        same = std::string_view(first.entry(i).name) == std::string_view(second.entry(i).name) &&
               first.entry(i).score == second.entry(i).score;
    }
    if (same) {
        return;
    }
    std::fprintf(stderr, "the table read back differs from the one saved:\n");
    // Runs to the longer count: with 3 entries saved and 2 read back, entry 2 prints only its
    // saved half.
    for (unsigned i = 0; i < first.count() || i < second.count(); ++i) {
        std::fprintf(stderr, "  %u: saved", i);
        if (i < first.count()) {
            const std::string_view name = first.entry(i).name;
            // The precision bounds the print by the view's length, as a view need not end in a
            // null character.
            std::fprintf(stderr, " \"%.*s\";%u", static_cast<int>(name.size()), name.data(),
                         static_cast<unsigned>(first.entry(i).score));
        }
        std::fprintf(stderr, ", read back");
        if (i < second.count()) {
            const std::string_view name = second.entry(i).name;
            std::fprintf(stderr, " \"%.*s\";%u", static_cast<int>(name.size()), name.data(),
                         static_cast<unsigned>(second.entry(i).score));
        }
        std::fprintf(stderr, "\n");
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeWhole("highscores.krl", data, size);

    HighscoreTable first;
    first.load();
    // Without this stop, a save that left the file untouched would go unnoticed: the second load
    // would read the input's own bytes again and give the same table.
    if (!first.save()) {
        std::fprintf(stderr, "the table could not be saved\n");
        std::abort();
    }
    HighscoreTable second;
    second.load();
    expectSame(first, second);
    return 0;
}
