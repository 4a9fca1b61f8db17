#pragma once

#include <string>

// An X server (Xvfb) of the test program's own, so that the real input of one test never
// reaches another test's windows. Its destructor stops it.
class PrivateDisplay {
public:
    PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    ~PrivateDisplay();

    bool started() const { return !name.empty(); }
    // ":N", also set as DISPLAY for the test program and what it starts.
    const std::string& displayName() const { return name; }

private:
    int pid = -1;
    std::string name;
};
