// What replaceFile does the same on every system, over each system's own replacement: telling
// the listener.

#include "platform/files/file_io.h"
#include "platform/files/replace_on_system.h"

namespace FileIo {

namespace {

ReplacedFileListener replacedListener = nullptr;

}  // namespace

void listenToReplacedFiles(ReplacedFileListener listener)
{
    replacedListener = listener;
}

bool replaceFile(const char* path, std::string_view contents)
{
    const bool replaced = replaceOnSystem(path, contents);
    if (replaced && replacedListener != nullptr) {
        replacedListener(path);
    }
    return replaced;
}

}  // namespace FileIo
