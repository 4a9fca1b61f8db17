// Prints a hash of what a window shows now, or nothing and exit code 1 when it cannot be read:
// the soak compares two of them to tell whether the game still draws. Usage:
//   window_hash WINDOW-ID   (decimal, as xdotool prints it)

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window window = std::strtoul(argv[1], nullptr, 10);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return 1;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return 1;
    }
    // FNV-1a over every pixel.
    std::uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            hash = (hash ^ XGetPixel(image, x, y)) * 1099511628211ull;
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    std::printf("%016llx\n", static_cast<unsigned long long>(hash));
    return 0;
}
