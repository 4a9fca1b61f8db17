// What InputFile does the same on every system, over the read of each.

#include "platform/files/file_io.h"

namespace FileIo {

bool InputFile::readAll(std::span<std::uint8_t> buffer)
{
    while (!buffer.empty()) {
        const std::ptrdiff_t n =
            read(std::span<char>(reinterpret_cast<char*>(buffer.data()), buffer.size()));
        if (n <= 0) {
            return false;
        }
        buffer = buffer.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace FileIo
