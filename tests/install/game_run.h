#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/game_session.h"
#include "support/x_display.h"

// An installed game started as a user starts it (a launcher, or krallo.exe under Wine as its
// shortcut starts it), with its window on the test's display, played through a session that
// proves every step by what the window shows.
class GameRun {
public:
    GameRun(const std::vector<std::string>& command, const std::string& folder,
            const std::vector<std::string>& environment,
            std::chrono::milliseconds windowTimeout = std::chrono::seconds(30));

    bool ready() const { return session.ready(); }

    // The title menu is drawn (from the font picture the game found).
    bool showsTheMenu(std::chrono::milliseconds timeout = std::chrono::seconds(15));
    // From the title menu: a match lost to the clock, then `name` typed and stored, until
    // `scoreFile` holds it. False, with a failure added, when a step does not show.
    bool playAScore(const std::string& name, const std::filesystem::path& scoreFile);
    // From the title menu: the high-score list with a first row, and the menu gone.
    bool showsTheScoreList();

    std::optional<int> close(std::chrono::milliseconds timeout = std::chrono::seconds(30));

private:
    GameSession session;
};

// The game's window shows its bright backdrop within `timeout`: it found its pictures.
bool drawsItsBackdrop(XDisplay& display, unsigned long window, std::chrono::milliseconds timeout);
