#pragma once

#include <string>

// Start-up to the first presented frame, measured on child processes of the benchmark, each a
// fresh process as the game is when it starts: the game's own start-up; a bare window with an
// OpenGL context that presents one cleared frame; or the floor, a window that reads the backdrop
// picture and presents one frame of the floor loop.
enum class StartUp { Game, BareWindow, Floor };

// Starts `program` (this benchmark) as a child that starts up as `kind`; the milliseconds from
// before the child's start to its first frame presented, or a negative number on failure.
double measureStartUp(const std::string& program, StartUp kind);

// The child's side: starts up as `kind`, presents one frame, waits for it to be drawn and
// prints the time then (steady clock, nanoseconds). Returns the process's exit code.
int startUpChild(StartUp kind);

// The argument that makes the benchmark a child of the given kind.
const char* startUpArgument(StartUp kind);
