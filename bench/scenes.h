#pragma once

#include <memory>
#include <string>
#include <vector>

class Director;
class GlWindow;

// A screen of the game in a steady state, reached as a player reaches it: a fresh director on
// the benchmark's window, driven with window messages from the title menu, over the high-score
// file that the scene asks for in the working directory.
class Scene {
public:
    virtual ~Scene() = default;
    virtual std::string name() const = 0;
    // Writes the scene's files and drives a fresh director to the screen; exits the program
    // with a message when the game does not get there.
    virtual std::unique_ptr<Director> enter(GlWindow& window) = 0;
    // Before each measured frame: the pointer still, or moving.
    virtual void beforeFrame(GlWindow& window, long frame);
};

// Every scene, in the order they are measured.
std::vector<std::unique_ptr<Scene>> benchScenes();
