#include "platform/web/web_score_store.h"

#include <emscripten.h>

#include <string_view>

#include "platform/files/file_io.h"

namespace {

constexpr std::string_view scoreFile = "highscores.krl";

// Set when the game has replaced the score file, until the page has been given the new one.
bool scoreFileReplaced = false;

void noteReplacedFile(const char* path)
{
    // The game names the file in its working folder, with or without a folder before the name.
    const std::string_view name(path);
    const std::size_t slash = name.rfind('/');
    if (name.substr(slash == std::string_view::npos ? 0 : slash + 1) == scoreFile) {
        scoreFileReplaced = true;
    }
}

EM_JS(void, storeScoreFile, (const char* path), {
    Module['krallo_storeScoreFile'](UTF8ToString(path));
});

}  // namespace

void watchScoreFile()
{
    FileIo::listenToReplacedFiles(noteReplacedFile);
}

void keepScoreFile()
{
    if (!scoreFileReplaced) {
        return;
    }
    scoreFileReplaced = false;
    storeScoreFile(scoreFile.data());
}
