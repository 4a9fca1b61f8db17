#pragma once

// The file code's own seam: replaceFile as each system does it, without telling anyone.

#include <string_view>

namespace FileIo {

// Replaces `path` with `contents` as replaceFile promises; true when the file was changed.
bool replaceOnSystem(const char* path, std::string_view contents);

}  // namespace FileIo
