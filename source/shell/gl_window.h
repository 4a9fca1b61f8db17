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

    // The live state: what the last message about each key or button said.
    std::uint8_t keyDown(std::uint8_t code) const { return keys[code]; }
    Point mousePosition() const { return {mouseX, mouseY}; }
    ButtonState buttons() const { return {leftButton, rightButton}; }
    void copyKeys(std::uint8_t (&target)[256]) const;

    // Presses recorded since the last forgetPresses(), whether or not their release has come
    // too: a click or a tap shorter than a frame still reaches the frame that follows it.
    std::uint8_t keyWentDown(std::uint8_t code) const { return pressedKeys[code]; }
    ButtonState buttonsWentDown() const { return {pressedLeft, pressedRight}; }
    void forgetPresses();

private:
    GlContext context;
    std::uint8_t keys[256];
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    std::uint8_t leftButton = 0;
    std::uint8_t rightButton = 0;
    std::uint8_t pressedKeys[256];
    std::uint8_t pressedLeft = 0;
    std::uint8_t pressedRight = 0;
};
