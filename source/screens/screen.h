#pragma once

#include <string>

class Director;

// One screen of the game. The director calls tick and render every frame; they frame the
// screen's own update and draw with the shared scrolling backdrop and the pointer crosshair.
class Screen {
public:
    Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    virtual void update(Director& director) = 0;
    virtual void draw() = 0;
    virtual bool isDone() = 0;
    virtual Screen* next() = 0;
    virtual void enter() = 0;
    virtual void leave() = 0;
    virtual ~Screen() = default;

    // Remembers the director, moves the backdrop on, then runs update.
    void tick(Director& director);
    // Backdrop, the screen's draw, then the pointer. Only after the screen's first tick.
    void render();

    Director* director() const { return directorLink; }

private:
    Director* directorLink = nullptr;
    std::string backgroundTexture;
};
