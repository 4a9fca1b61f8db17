#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/program_process.h"
#include "support/work_folder.h"
#include "support/x_display.h"

// An installed game started as a user starts it (a launcher, or krallo.exe under Wine as its
// shortcut starts it), with its window on the test's display, driven by real X input with the
// presses held as a person holds them.
class GameRun {
public:
    GameRun(const std::vector<std::string>& command, const std::string& folder,
            const std::vector<std::string>& environment,
            std::chrono::milliseconds windowTimeout = std::chrono::seconds(20));

    bool ready() const { return window != 0; }

    int pixelX(float x) const { return static_cast<int>((x + 1.0f) / 2.0f * static_cast<float>(width)); }
    int pixelY(float y) const { return static_cast<int>((1.0f - y) / 2.0f * static_cast<float>(height)); }

    // The share of bright pixels in a box in the game's coordinates.
    double brightIn(const XDisplay::Picture& picture, float left, float bottom, float right, float top,
                    int floor) const;
    // The share of pixels in a box with some channel strongly lit: the blinking "play" button.
    double litIn(const XDisplay::Picture& picture, float left, float bottom, float right, float top) const;

    // Looks again and again until `holds` is true of what the window shows; after `timeout`
    // keeps the last picture for the failure's report, unless `quiet`.
    bool waitFor(const std::function<bool(const XDisplay::Picture&)>& holds,
                 std::chrono::milliseconds timeout = std::chrono::seconds(15), bool quiet = false);
    bool clickAt(float x, float y);
    bool pointAt(float x, float y);
    // Clicks at (x, y), with the pointer moved off to (awayX, awayY) after it, until the window
    // shows what the click leads to, as a person clicks again when a loaded machine missed the
    // first: a press and a release that fall into one slow frame are no click.
    bool clickUntil(float x, float y, float awayX, float awayY,
                    const std::function<bool(const XDisplay::Picture&)>& shows);
    bool type(const std::vector<std::string>& keys);
    // Types a name into the name entry a letter at a time, each again if its cell stays empty:
    // a key pressed and released within one slow frame is lost.
    bool typeName(const std::string& letters);

    // The title menu is drawn (from the font picture the game found).
    bool showsTheMenu(std::chrono::milliseconds timeout = std::chrono::seconds(15));
    // From the title menu: a match lost to the clock, then `name` typed and stored, until
    // `scoreFile` holds it. False, with a failure added, when a step does not show.
    bool playAScore(const std::string& name, const std::filesystem::path& scoreFile);
    // From the title menu: the high-score list with a first row, and the menu gone.
    bool showsTheScoreList();

    std::optional<int> close(std::chrono::milliseconds timeout = std::chrono::seconds(30));

private:
    ProgramProcess process;
    XDisplay display;
    unsigned long window = 0;
    int width = 0;
    int height = 0;
};
