#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "resources/sound_bank.h"
#include "resources/texture_registry.h"
#include "screens/input_snapshot.h"
#include "shell/geometry.h"

class GlWindow;
class Screen;
struct ButtonState;

// Runs one screen at a time: each frame the current screen updates and draws itself, then the
// director hands over to the screen that follows and records the input for the next frame's
// edge queries. It owns the textures, the sounds and the first screen, which owns every screen
// that can follow it.
class Director {
public:
    Director();
    // For tests: run `first` instead of the title menu. The director takes ownership of `first`
    // only; the screens that follow it belong to whoever made them.
    explicit Director(Screen* first);
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    virtual ~Director();

    void setWindow(GlWindow* window);
    void loadResources();
    void frame();

    // Edge queries compare the window's state as this frame sees it with the previous frame's
    // snapshot. A frame sees a key or button down while it is down, and also when it went down
    // since the previous frame and came up again before this one: no press is lost, and its
    // release shows in the frame after.
    bool leftPressed() const;
    bool leftReleased() const;
    bool rightPressed() const;
    bool rightReleased() const;
    bool keyPressed(std::uint8_t code) const;
    bool keyReleased(std::uint8_t code) const;
    // The state this frame sees, as above. Without a window no key is down and the pointer is
    // at (0, 0).
    bool isKeyDown(std::uint8_t code) const;
    Point mousePosition() const;

    // By the colour picture's file name, compared exactly; a name never loaded binds no texture
    // and has the size (0, 0).
    void bindTexture(std::string_view name);
    Size textureSize(std::string_view name) const;
    void playSound(const std::string& name);

    Screen* currentScreen() const { return screen; }

private:
    void step();
    void takeSnapshot();
    bool keySeen(std::uint8_t code) const;
    ButtonState buttonsSeen() const;

    GlWindow* window = nullptr;
    InputSnapshot snapshot;
    TextureRegistry textures;
    SoundBank sounds;
    Screen* screen = nullptr;
    Screen* firstScreen = nullptr;
};
