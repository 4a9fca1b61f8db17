#pragma once

// A path, kept in fixed storage: the file code allocates nothing.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace FileIo {

template <std::size_t Capacity>
struct PathBuffer {
    char text[Capacity] = {};

    // The pieces one after the other; false, and the path unchanged, when they do not fit.
    bool set(std::string_view first, std::string_view second = {}, std::string_view third = {})
    {
        const std::size_t length = first.size() + second.size() + third.size();
        if (length >= sizeof text) {
            return false;
        }
        char* end = text;
        for (const std::string_view piece : {first, second, third}) {
            end = std::copy(piece.begin(), piece.end(), end);
        }
        *end = '\0';
        return true;
    }
};

}  // namespace FileIo
