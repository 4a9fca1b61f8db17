#pragma once

#include <cstdint>

#include "shell/geometry.h"
#include "shell/gl_context.h"
#include "shell/window.h"

// The two mouse button bytes, left first, read together.
struct ButtonState {
    std::uint8_t left = 0;
    std::uint8_t right = 0;
};

// The game window: owns the OpenGL context and records the live keyboard and mouse state.
class GlWindow : public Game::Window {
public:
    GlWindow();

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool initGl();
    bool setupViewport();
    bool setupGl();
    bool endFrame();

    std::uint8_t keyDown(std::uint8_t code) const { return keys[code]; }
    Point mousePosition() const { return {mouseX, mouseY}; }
    ButtonState buttons() const { return {leftButton, rightButton}; }
    void copyKeys(std::uint8_t (&target)[256]) const;

private:
    GlContext context;
    std::uint8_t keys[256];
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    std::uint8_t leftButton = 0;
    std::uint8_t rightButton = 0;
};
