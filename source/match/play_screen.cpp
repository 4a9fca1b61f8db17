/*
 * Runs the match screen as a state machine: update passes each frame to the handler of the current
 * mode, which may change the mode, drive the match or choose the screen that follows. A press
 * records its mode, and a release counts only while that mode still holds. The computer's win goes
 * through pendingMode and takes effect one update later, while a timeout changes the mode at once.
 */
#include "match/play_screen.h"

#include "match/hud.h"
#include "match/play_layout.h"
#include "resources/drawing.h"
#include "resources/text_object.h"
#include "screens/director.h"
#include "screens/highscore_table.h"
#include "screens/name_entry_screen.h"
#include "shell/tick_count.h"

namespace {

// Literals last for the whole run, so the banner view can keep pointing at them.
constexpr std::string_view wonBanner = "You Won!";
constexpr std::string_view drawBanner = ". draw .";
const char* const lostSound = "laugh.wav";

ScreenPoint pointerOf(const Director& director)
{
    return toScreenSpace(director.mousePosition(), Drawing::viewportSize());
}

}  // namespace

PlayScreen::PlayScreen(Screen* returnTo) : returnScreen(returnTo), nextScreen(this)
{
    // Last, so that the name entry screen is given a fully built match to read the score from.
    nameEntryScreen = new NameEntryScreen(this, match);
}

PlayScreen::~PlayScreen()
{
    // The name entry screen belongs to this one; returnScreen does not.
    delete nameEntryScreen;
}

void PlayScreen::enter()
{
    mode = PlayMode::Ready;
    match.reset();
}

bool PlayScreen::clicked(Director& director)
{
    // Handlers record a press before asking here, so a press and release within one frame still
    // count.
    return pressMode == mode && director.leftReleased();
}

void PlayScreen::update(Director& director)
{
    // Drops the choice of an earlier visit, which enter leaves in place; isDone would otherwise
    // stay true.
    nextScreen = this;
    switch (mode) {
    case PlayMode::Ready:
        updateReady(director);
        break;
    case PlayMode::Playing:
        updatePlaying(director);
        break;
    case PlayMode::QuitQuestion:
        updateQuitQuestion(director);
        break;
    case PlayMode::Lost:
        updateLost(director);
        break;
    }
}

void PlayScreen::updateReady(Director& director)
{
    if (director.leftPressed()) {
        pressMode = PlayMode::Ready;
    }
    if (!clicked(director)) {
        return;
    }
    const ScreenPoint pointer = pointerOf(director);
    if (PlayLayout::cornerButton.contains(pointer)) {
        nextScreen = returnScreen;
    } else if (PlayLayout::playButton.contains(pointer)) {
        mode = PlayMode::Playing;
        // After a lost match this still holds Lost, which would end the new match at its first
        // update.
        pendingMode = PlayMode::Playing;
        match.newMatch();
    }
}

void PlayScreen::updatePlaying(Director& director)
{
    // Comes before input and clock, so that no further move or timeout is handled once the
    // computer has won.
    if (pendingMode != PlayMode::Playing) {
        mode = pendingMode;
        return;
    }
    if (director.leftPressed()) {
        pressMode = PlayMode::Playing;
    }
    if (clicked(director)) {
        const ScreenPoint pointer = pointerOf(director);
        if (PlayLayout::cornerButton.contains(pointer)) {
            match.pause();
            mode = PlayMode::QuitQuestion;
        } else {
            playCellUnder(director, pointer);
        }
    }
    // The click above may just have opened the quit question, and a paused match is not updated.
    if (mode == PlayMode::Playing) {
        // Also after the computer's winning move: its sound may then be requested twice.
        match.update();
        if (match.isTimedOut()) {
            director.playSound(lostSound);
            mode = PlayMode::Lost;
        }
    }
}

void PlayScreen::playCellUnder(Director& director, ScreenPoint pointer)
{
    const std::optional<BoardCell> cell = cellUnder(placement, match.angle(), pointer);
    if (!cell || !match.play(cell->column, cell->row)) {
        return;
    }
    // Returning before nextGame leaves the computer's winning board in place for the lost screen.
    if (match.computerWon()) {
        director.playSound(lostSound);
        pendingMode = PlayMode::Lost;
        return;
    }
    bannerTick = tickCount();
    // The result is read before nextGame moves the match on; a finished game without a winner
    // counts as a draw.
    banner = match.playerWon() ? wonBanner : drawBanner;
    match.nextGame();
}

void PlayScreen::updateQuitQuestion(Director& director)
{
    if (director.leftPressed()) {
        pressMode = PlayMode::QuitQuestion;
    }
    if (!clicked(director)) {
        return;
    }
    const ScreenPoint pointer = pointerOf(director);
    if (PlayLayout::quitOkButton.contains(pointer)) {
        // The match stays paused; the next visit resets it.
        nextScreen = returnScreen;
    } else if (PlayLayout::quitCancelButton.contains(pointer)) {
        match.resume();
        mode = PlayMode::Playing;
    }
}

void PlayScreen::updateLost(Director& director)
{
    if (director.leftPressed()) {
        pressMode = PlayMode::Lost;
    }
    if (!clicked(director)) {
        return;
    }
    HighscoreTable table;
    table.load();
    if (table.qualifies(match.score())) {
        nextScreen = nameEntryScreen;
    }
    // The match is not reset here, so the name entry screen can still read its score.
    mode = PlayMode::Ready;
}

void PlayScreen::draw()
{
    Director& director = *this->director();
    TextObject textObject(&director);
    const ScreenPoint pointer = pointerOf(director);
    // The corner button takes no clicks during the quit question, so the pointer is ignored there.
    drawCornerButton(textObject,
                     mode != PlayMode::QuitQuestion && PlayLayout::cornerButton.contains(pointer));
    if (mode == PlayMode::Ready) {
        drawPlayButton(textObject, PlayLayout::playButton.contains(pointer), tickCount());
    }
    drawHud(director, match, placement, Banner{banner, bannerTick});
    // Drawn after the board and values, so that the question or the lost overlay lies on top.
    if (mode == PlayMode::QuitQuestion) {
        drawQuitQuestion(director, pointer);
    } else if (mode == PlayMode::Lost) {
        drawLostOverlay(director);
    }
    Drawing::resetColour();
}
