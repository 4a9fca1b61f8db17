/*
 * Finds a window by its title over Xlib, reads its size and pixels, asks it to close, and writes
 * captured pixels as a PNG without an image library. Windows are found by polling the tree below
 * the root window, and the number found is what the other calls take. Since a window may vanish
 * between two requests, X errors are swallowed and show up as zero or null results. A capture goes
 * through Picture, tightly packed RGB rows, to writePng, which builds the chunks, checksums and
 * zlib stream itself.
 */
#include "support/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

// Xlib's default handler ends the process on an X error such as BadWindow. With this one the
// failed call returns its failure value, which the callers test.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;  // windows come and go while the tests look at them
}

// The bytes of a window's property of the given type, or nothing when it has none.
std::optional<std::string> property(Display* display, Window window, const char* name, Atom wanted)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so at most 4096 bytes are read. A property of another
    // type still gives Success, with that type in `type`, which is why the return below compares
    // it with `wanted`.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, wanted,
                           &type, &format, &count, &after, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    std::string bytes(reinterpret_cast<char*>(data), count * static_cast<unsigned long>(format) / 8);
    XFree(data);
    return type == wanted ? std::optional<std::string>(bytes) : std::nullopt;
}

// Prefers the UTF-8 title and falls back to the older WM_NAME, which XFetchName reads. A window
// with neither gives an empty string.
std::string windowTitle(Display* display, Window window)
{
    if (const auto title = property(display, window, "_NET_WM_NAME",
                                    XInternAtom(display, "UTF8_STRING", False))) {
        return *title;
    }
    std::string title;
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// Searches depth first, testing each window before its own descendants, and stops at the first
// match. A parent that has gone makes XQueryTree return 0, which counts as a branch without a
// match. The title must match exactly.
std::optional<Window> search(Display* display, Window parent, const std::string& title)
{
    Window root = 0;
    Window parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &parentOut, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        // IsViewable means that the window and its ancestors are all mapped. A window that fails
        // the test is still searched, as a window manager may put the program's window inside a
        // frame of its own.
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && windowTitle(display, children[i]) == title) {
            found = children[i];
        } else {
            found = search(display, children[i], title);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// The CRC-32 that PNG uses, one byte at a time through a table built on the first call.
// Complementing on entry and on exit lets the result for one piece be passed as `crc` for the
// next.
std::uint32_t crc32(const std::uint8_t* data, std::size_t length, std::uint32_t crc = 0)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < length; ++i) {
        crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}

// Appends the most significant byte first, the order PNG and the zlib checksum need: 0x01020304
// becomes 01 02 03 04.
void putBig32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// `type` must have at least four characters. The length field counts the body alone, while the CRC
// covers type and body but not the length, hence the offset of 4. IHDR's 13 bytes make a CRC over
// 17 bytes and a chunk of 25.
void writeChunk(std::ofstream& file, const char* type, const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> chunk;
    putBig32(chunk, static_cast<std::uint32_t>(body.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    putBig32(chunk, crc32(chunk.data() + 4, chunk.size() - 4));
    file.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
}

}  // namespace

XDisplay::XDisplay() : display(reinterpret_cast<_XDisplay*>(XOpenDisplay(nullptr)))
{
    // The handler is set for the whole process, not just for this connection.
    XSetErrorHandler(ignoreErrors);
}

XDisplay::~XDisplay()
{
    if (display != nullptr) {
        XCloseDisplay(reinterpret_cast<Display*>(display));
    }
}

// Looks before it checks the deadline, so even a zero timeout gets one search. Without a
// connection it returns nothing at once instead of waiting.
std::optional<unsigned long> XDisplay::findWindow(const std::string& title,
                                                  std::chrono::milliseconds timeout)
{
    auto* d = reinterpret_cast<Display*>(display);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (d != nullptr) {
        if (auto found = search(d, DefaultRootWindow(d), title)) {
            return *found;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

bool XDisplay::windowManaged()
{
    auto* d = reinterpret_cast<Display*>(display);
    // Only the presence of the property, with type WINDOW, is tested; the window it names isn't
    // looked at.
    return d != nullptr && property(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).has_value();
}

// Relies on ignoreErrors: a window that has gone makes the request fail and return 0. The
// connection must be open.
bool XDisplay::windowExists(unsigned long window)
{
    auto* d = reinterpret_cast<Display*>(display);
    XWindowAttributes attributes{};
    return XGetWindowAttributes(d, window, &attributes) != 0;
}

std::pair<int, int> XDisplay::size(unsigned long window)
{
    auto* d = reinterpret_cast<Display*>(display);
    // Zeroed first, so that a window that has gone gives a size of 0 by 0.
    XWindowAttributes attributes{};
    XGetWindowAttributes(d, window, &attributes);
    return {attributes.width, attributes.height};
}

void XDisplay::requestClose(unsigned long window)
{
    auto* d = reinterpret_cast<Display*>(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window.
    // XSendEvent only queues the request, so the flush is needed to get it out; nothing here waits
    // for the window to close.
    XSendEvent(d, window, False, NoEventMask, &event);
    XFlush(d);
}

XDisplay::Picture XDisplay::capture(unsigned long window)
{
    auto* d = reinterpret_cast<Display*>(display);
    Picture picture;
    const auto [width, height] = size(window);
    XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // A failed capture gives an empty Picture, 0 by 0, which callers can tell by its size.
    if (image == nullptr) {
        return picture;
    }
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The shifts fit a visual with eight bits per channel and red in the high byte: pixel
            // 0x336699 gives 0x33, 0x66, 0x99.
            picture.rgb[at++] = static_cast<std::uint8_t>((pixel & image->red_mask) >> 16);
            picture.rgb[at++] = static_cast<std::uint8_t>((pixel & image->green_mask) >> 8);
            picture.rgb[at++] = static_cast<std::uint8_t>(pixel & image->blue_mask);
        }
    }
    XDestroyImage(image);
    return picture;
}

bool writePng(const std::string& path, const XDisplay::Picture& picture)
{
    std::ofstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.write(reinterpret_cast<const char*>(signature), sizeof signature);

    std::vector<std::uint8_t> header;
    putBig32(header, static_cast<std::uint32_t>(picture.width));
    putBig32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    writeChunk(file, "IHDR", header);

    // The picture data as stored (uncompressed) deflate blocks inside a zlib stream.
    std::vector<std::uint8_t> raw;
    const auto rowBytes = static_cast<std::size_t>(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y) {
        // Each PNG row starts with its filter type, 0 for none, so a row takes width * 3 + 1
        // bytes.
        raw.push_back(0);
        const auto* row = picture.rgb.data() + static_cast<std::size_t>(y) * rowBytes;
        raw.insert(raw.end(), row, row + rowBytes);
    }
    // The zlib header: deflate with a 32 KB window. Read as one big-endian number the two bytes
    // must be divisible by 31, and 0x7801 is 31 * 991.
    std::vector<std::uint8_t> zlib = {0x78, 0x01};
    // A stored block holds at most 65535 bytes, as its length has 16 bits. A 640 by 480 picture
    // has 480 * 1921 = 922080 raw bytes: 14 full blocks and a last one of 4590. Empty data still
    // needs one final block, so the loop runs once for it and then breaks.
    for (std::size_t at = 0; at < raw.size() || raw.empty();) {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + length == raw.size();
        // The block header is the final-block flag, then the length and its complement, both low
        // byte first, unlike PNG's own numbers. The last block of 4590 (0x11EE) bytes starts 01 EE
        // 11 11 EE.
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(length));
        zlib.push_back(static_cast<std::uint8_t>(length >> 8));
        zlib.push_back(static_cast<std::uint8_t>(~length));
        zlib.push_back(static_cast<std::uint8_t>(~length >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        if (raw.empty()) {
            break;
        }
    }
    // Adler-32, which ends the zlib stream, is taken over the raw rows and not over the block
    // headers. A single byte 5 gives a = 6 and b = 6, stored as 0x00060006.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    putBig32(zlib, (b << 16) | a);
    writeChunk(file, "IDAT", zlib);
    writeChunk(file, "IEND", {});
    return static_cast<bool>(file);
}
