#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/picture_shares.h"
#include "support/program_process.h"
#include "support/work_folder.h"
#include "support/x_display.h"

// The real game, started in a working folder of its own with the pictures in it, either the
// Linux program or krallo.exe under Wine, with helpers to point, click and look in the window's
// own coordinates: normalised device coordinates from -1 to 1, as the game draws.
class GameSession {
public:
    enum class Build { native, wine };

    explicit GameSession(Build build);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False when the program or its window did not come up.
    bool ready() const { return window != 0; }
    const WorkFolder& folder() const { return work; }
    int width() const { return clientWidth; }
    int height() const { return clientHeight; }

    // The client pixel of a point given in the game's coordinates.
    int pixelX(float x) const;
    int pixelY(float y) const;

    bool pointAt(float x, float y);
    // Points at (x, y), then presses and releases the left button there.
    bool clickAt(float x, float y);
    // Types the keys named, one after the other: "a n n Return".
    bool key(const std::string& names);

    XDisplay::Picture capture();
    // Looks at the window again and again until `holds` is true of what it shows, for up to
    // `timeout`: the game answers input within a few frames, but frames are slow on a busy
    // machine.
    bool waitForPicture(const std::function<bool(const XDisplay::Picture&)>& holds,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The share of pixels with all three channels at least `floor` in a box given in the
    // game's coordinates.
    double brightIn(const XDisplay::Picture& picture, float left, float bottom, float right,
                    float top, int floor) const;
    // Keeps a picture of the window in the build tree, under screenshots/NAME.png (with
    // "-windows" after the name for krallo.exe).
    void saveScreenshot(const std::string& name);

    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    void requestClose();

private:
    Build build;
    WorkFolder work;
    XDisplay display;
    std::unique_ptr<ProgramProcess> program;
    unsigned long window = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};

// The builds under test: the Linux program, and krallo.exe under Wine where it was built.
std::vector<GameSession::Build> gameBuilds();
std::string gameBuildName(const ::testing::TestParamInfo<GameSession::Build>& info);
