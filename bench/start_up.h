#pragma once

#include <string>

// Start-up to the first presented frame, measured on child processes of the benchmark, each a
// fresh process as the game is when it starts: the game's own start-up; a bare window with an
// OpenGL context that presents one cleared frame; or the floor, a window that reads the backdrop
// picture and presents one frame of the floor loop.
// GamePhases starts up as the game does, step by step, and times the steps.
enum class StartUp { Game, BareWindow, Floor, GamePhases };

// The game's start-up step by step, in milliseconds: the window with its OpenGL context, the
// pictures, the first frame presented, and for comparison the second.
struct StartUpPhases {
    double window = 0;
    double pictures = 0;
    double firstFrame = 0;
    double secondFrame = 0;
};

// Starts `program` (this benchmark) as a child that starts up as `kind`; the milliseconds from
// before the child's start to its first frame presented, or a negative number on failure.
double measureStartUp(const std::string& program, StartUp kind, StartUpPhases* phases = nullptr);

// The child's side: starts up as `kind`, presents one frame, waits for it to be drawn and
// prints the time then (steady clock, nanoseconds). Returns the process's exit code.
int startUpChild(StartUp kind);

// The argument that makes the benchmark a child of the given kind.
const char* startUpArgument(StartUp kind);
