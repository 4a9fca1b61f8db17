#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A connection to the test's X display, to find the program's window, look at it and close it
// the way a window manager does. Input goes through xdotool (see x_input.h).
class XDisplay {
public:
    XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;
    ~XDisplay();

    bool isOpen() const { return display != nullptr; }

    // The first mapped window titled `title`, waiting up to `timeout` for it to appear.
    std::optional<unsigned long> findWindow(const std::string& title,
                                            std::chrono::milliseconds timeout);
    bool windowExists(unsigned long window);
    // Whether a window manager says on the root window that it manages the screen.
    bool windowManaged();
    // The window's inside size in pixels, without any frame.
    std::pair<int, int> size(unsigned long window);
    // Sends WM_DELETE_WINDOW, as a window manager's close does.
    void requestClose(unsigned long window);

    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgb;  // rows top first
        std::uint8_t channel(int x, int y, int c) const
        {
            return rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) * 3 + static_cast<std::size_t>(c)];
        }
    };
    Picture capture(unsigned long window);

private:
    struct _XDisplay* display = nullptr;
};

// Writes an RGB picture (rows top first) as a PNG file.
bool writePng(const std::string& path, const XDisplay::Picture& picture);
