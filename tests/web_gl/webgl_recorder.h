#pragma once

// Recording stubs of the WebGL calls: each call is kept with its name and its number arguments,
// and the shader and program queries answer as the test asks.

#include <string>
#include <vector>

struct WebGlCall {
    std::string name;
    std::vector<double> values;
};

struct WebGlRecorder {
    std::vector<WebGlCall> calls;
    // What the status queries answer, and the info log they give for a failure.
    bool shadersCompile = true;
    bool programLinks = true;
    std::string infoLog;
};

extern WebGlRecorder webGl;
