#pragma once

// OpenGL 1.1, called directly. The Windows header has to come first there: <GL/gl.h> uses its
// calling-convention macros.
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
#include <GL/gl.h>
