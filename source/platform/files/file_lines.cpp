/*
 * Cuts lines out of a chunk that is refilled once used up, so a line may span several chunks.
 */
#include "platform/files/file_io.h"

#include <algorithm>

namespace FileIo {

bool LineReader::next(std::string_view& line)
{
    std::size_t length = 0;
    char last = '\0';
    for (;;) {
        if (position == filled && !refill()) {
            // Characters gathered before the end of the file still form a last line.
            if (failed || length == 0) {
                return false;
            }
            break;
        }
        const char c = chunk[position++];
        if (c == '\n') {
            // The return was counted in length: "abc" plus a return gives 4, cut back to 3.
            if (last == '\r') {
                --length;
            }
            break;
        }
        if (length < kept.size()) {
            kept[length] = c;
        }
        ++length;
        last = c;
    }
    line = std::string_view(kept.data(), std::min(length, kept.size()));
    return true;
}

bool LineReader::refill()
{
    const std::ptrdiff_t n = file.read(chunk);
    if (n < 0) {
        failed = true;
    }
    if (n <= 0) {
        return false;
    }
    position = 0;
    filled = static_cast<std::size_t>(n);
    return true;
}

}  // namespace FileIo
