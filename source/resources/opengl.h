#pragma once

// OpenGL 1.1, called directly. On Windows the system header has to come first: <GL/gl.h> uses
// its calling-convention macros.
#ifdef _WIN32
#include "platform/win32.h"
#else
#include <GL/gl.h>
#endif
