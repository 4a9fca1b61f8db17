#pragma once

#include "screens/director.h"
#include "shell/application.h"

class GlWindow;

// The game: opens the window and OpenGL, owns the director, runs one frame at a time.
class GameApplication : public Application {
public:
    GameApplication() = default;

    bool init() override;
    bool shutdown() override;
    bool frame() override;

private:
    GlWindow* window = nullptr;
    Director director;
};
