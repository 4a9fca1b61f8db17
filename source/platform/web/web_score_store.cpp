#include "platform/web/web_score_store.h"

#include <emscripten.h>
#include <sys/stat.h>

namespace {

constexpr const char* scoreFile = "highscores.krl";

// What identifies one version of the file. The game replaces it by renaming a new file over it,
// so a save gives a new inode even within one millisecond.
struct FileVersion {
    bool exists = false;
    ino_t inode = 0;
    off_t size = 0;
    time_t modified = 0;

    bool operator==(const FileVersion&) const = default;
};

FileVersion stored;
bool storedKnown = false;

FileVersion currentVersion()
{
    struct stat status {};
    if (stat(scoreFile, &status) != 0) {
        return {};
    }
    return {true, status.st_ino, status.st_size, status.st_mtime};
}

EM_JS(void, storeScoreFile, (const char* path), {
    Module['krallo_storeScoreFile'](UTF8ToString(path));
});

}  // namespace

void keepScoreFile()
{
    // A stat of the in-memory file system is a lookup: cheap enough for every frame.
    const FileVersion now = currentVersion();
    if (!storedKnown) {
        stored = now;  // what start-up loaded is what the store holds
        storedKnown = true;
        return;
    }
    if (now == stored) {
        return;
    }
    stored = now;
    storeScoreFile(scoreFile);
}
