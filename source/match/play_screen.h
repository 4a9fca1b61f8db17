#pragma once

#include <cstdint>
#include <string_view>

#include "match/board_placement.h"
#include "match/match.h"
#include "resources/screen_space.h"
#include "screens/screen.h"

class NameEntryScreen;

enum class PlayMode : std::int32_t {
    Ready = 0,         // no match running; "play" starts one
    Playing = 1,       // a game of the match is running
    QuitQuestion = 2,  // the player has asked to quit; the clock is stopped
    Lost = 3,          // the match is over; a click continues
};

// The match screen. A click is a press and a release of the left button within one mode, taken
// where the button is released. In a match a click on the board is the player's move, answered
// at once by the computer; a won or blocked game shows a banner for a second while the next game
// runs, a lost one ends the match. After a lost match whose score earns a place in the
// high-score table the name entry screen follows.
class PlayScreen : public Screen {
public:
    // `returnScreen` (not owned) follows when the player leaves, through "Cancel" or the quit
    // question.
    explicit PlayScreen(Screen* returnScreen);
    ~PlayScreen() override;

    void update(Director& director) override;
    void draw() override;
    bool isDone() override { return nextScreen != this; }
    Screen* next() override { return nextScreen; }
    // Every visit starts ready with a reset match; the last match's board stays on show.
    void enter() override;
    void leave() override {}

    PlayMode currentMode() const { return mode; }
    const Match& currentMatch() const { return match; }

private:
    void updateReady(Director& director);
    void updatePlaying(Director& director);
    void updateQuitQuestion(Director& director);
    void updateLost(Director& director);
    // True when the left button went up in this frame after going down in the current mode.
    bool clicked(Director& director);
    void playCellUnder(Director& director, ScreenPoint pointer);

    Screen* returnScreen;
    NameEntryScreen* nameEntryScreen = nullptr;
    Screen* nextScreen;
    PlayMode mode = PlayMode::Ready;
    // The mode in which the left button last went down. It survives visits: the release of the
    // menu's click that opened this screen must not count here.
    PlayMode pressMode = PlayMode::Lost;
    // Taken at the start of the next update while playing, so that the frame of the computer's
    // winning move still shows the board without the lost overlay.
    PlayMode pendingMode = PlayMode::Ready;
    // "You Won!" or ". draw ."; empty until a game first ends that way.
    std::string_view banner;
    std::uint32_t bannerTick = 0;
    BoardPlacement placement;
    Match match;
};
