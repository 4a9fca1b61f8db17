/*
 * Plays the installed game with clicks and keys and judges each step by what the window shows or,
 * for a stored score, by the score file. playAScore and showsTheScoreList both expect the title
 * menu on screen, and a step that fails ends the sequence, because the next click would land on
 * the wrong screen. drawsItsBackdrop works without a session, on a display and window given to it.
 */
#include "install/game_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <iterator>

#include "support/picture_shares.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr auto quick = GameSession::Press::quick;

std::string contentsOf(const fs::path& path)
{
    // A file that does not exist yet reads as empty, which lets a caller poll for it before the
    // game has made it.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

GameRun::GameRun(const std::vector<std::string>& command, const std::string& folder,
                 const std::vector<std::string>& environment, std::chrono::milliseconds windowTimeout)
    : session(GameSession::Launch{command, environment, folder, windowTimeout})
{
}

bool GameRun::showsTheMenu(std::chrono::milliseconds timeout)
{
    return session.waitForPicture(
        [&](const XDisplay::Picture& picture) {
            return session.brightIn(picture, -0.6f, 0.55f, 0.6f, 0.68f, 230) > 0.1;
        },
        timeout);
}

bool GameRun::playAScore(const std::string& name, const fs::path& scoreFile)
{
    GameSession& game = session;
    // The blinking "play" button of the match screen, red or blue.
    const auto playButtonLit = [&](const XDisplay::Picture& picture) {
        // Because the button blinks, one picture without it proves nothing; the wait for this
        // condition goes on until a picture catches it lit.
        return litShare(picture, game.pixelX(0.4f), game.pixelY(-0.46f), game.pixelX(0.9f),
                        game.pixelY(-0.66f)) > 0.02;
    };
    // "play" in the menu, then "play" on the match screen: game 1, 13.5 s.
    if (!game.clickAt(0.0f, 0.19f, quick) || !game.pointAt(0.95f, 0.95f) ||
        !game.waitForPicture(playButtonLit)) {
        ADD_FAILURE() << "no match screen";
        return false;
    }
    // After the click the pointer moves to (0.95, 0.95), outside the button area that the next
    // pictures are judged by.
    if (!game.clickAt(0.65f, -0.56f, quick) || !game.pointAt(0.95f, 0.95f) ||
        !game.waitForPicture([&](const auto& picture) { return !playButtonLit(picture); })) {
        ADD_FAILURE() << "the match does not start";
        return false;
    }
    // "You lost..." and "Click to continue" beside the board.
    if (!game.waitForPicture(
            [&](const auto& picture) { return game.brightIn(picture, 0.1f, -0.1f, 0.3f, 0.0f, 240) > 0.03; },
            40s)) {
        // The wait is given 40 s because the clock of game 1 alone needs 13.5 s to run out.
        ADD_FAILURE() << "the match does not end";
        return false;
    }
    if (!game.clickAt(0.65f, 0.0f, quick) || !game.pointAt(0.95f, 0.95f) ||
        !game.waitForPicture(
            [&](const auto& picture) { return game.brightIn(picture, -0.5f, 0.5f, 0.5f, 0.8f, 100) > 0.05; })) {
        ADD_FAILURE() << "no name entry";
        return false;
    }
    // The letters one after the other, then Enter, which stores the entry as it goes up.
    std::string keys;
    for (const char letter : name) {
        // Key names are separated by spaces: "zoe" becomes "z o e ", and with the last key "z o e
        // Return".
        keys += std::string(1, letter) + " ";
    }
    if (!game.key(keys + "Return", quick)) {
        ADD_FAILURE() << "the name could not be typed";
        return false;
    }
    // The file is the proof here, not the picture: the score counts as stored once the file has
    // any contents.
    if (!pollUntil([&] { return !contentsOf(scoreFile).empty(); })) {
        ADD_FAILURE() << "no score is stored";
        return false;
    }
    return true;
}

bool GameRun::showsTheScoreList()
{
    GameSession& game = session;
    // The && chain stops at the first step that fails. The pointer is parked in the lower right,
    // outside both areas judged below.
    return game.clickAt(0.0f, 0.07f, quick) && game.pointAt(0.95f, -0.95f) &&
           game.waitForPicture([&](const XDisplay::Picture& picture) {
               // The first row's name starts left of where the title stands, and the menu is gone.
               return game.brightIn(picture, -0.86f, 0.6f, -0.7f, 0.72f, 200) > 0.008 &&
                      game.brightIn(picture, -0.4f, 0.1f, 0.4f, 0.25f, 90) < 0.005;
           });
}

std::optional<int> GameRun::close(std::chrono::milliseconds timeout)
{
    // The request has to come first; waiting alone would give the running game no reason to exit.
    session.requestClose();
    return session.waitForExit(timeout);
}

bool drawsItsBackdrop(XDisplay& display, unsigned long window, std::chrono::milliseconds timeout)
{
    // The deadline is tested after a capture, so even a timeout of zero judges one picture. The
    // steady clock keeps changes of the system time out of it.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const XDisplay::Picture picture = display.capture(window);
        if (brightShare(picture, 0, 0, picture.width, picture.height, 200) > 0.01) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(100ms);
    }
}
