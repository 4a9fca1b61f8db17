/*
 * Gives the shell one set of types, constants and functions to compile against on every system. A
 * program registers a class, creates a window and then takes messages with PeekMessageA and passes
 * them to DispatchMessageA, which calls the class's WNDPROC. For drawing, the window's device
 * context gets a pixel format and a WGL context, and SwapBuffers ends each frame. Handles point to
 * incomplete types here, so the shell can keep and compare them but not look inside.
 */
#pragma once

// The system interface of the application shell. On Windows it is the real Win32 API with WGL and
// OpenGL; everywhere else it is the small subset below, which source/platform/sdl/ implements over
// SDL2 and the system OpenGL, and source/platform/web/ over the browser's canvas and WebGL, both on
// the common part in source/platform/win32_subset/. Only what the shell uses is here.

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
#include <GL/gl.h>

#else

#include <cstdint>

#include <GL/gl.h>

#define WINAPI
#define CALLBACK

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ATOM = WORD;
using COLORREF = DWORD;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using HANDLE = void*;

// Handles are pointers to types that only the layer defines.
struct PlatformWindow;
struct PlatformContext;
// Each backend defines the two types above for itself, while this one is common to them:
// layer_state.h holds one object each for the module, cursor, brush and icon handles.
struct PlatformObject;
using HWND = PlatformWindow*;
using HDC = PlatformWindow*;  // a window's device context is the window itself
using HGLRC = PlatformContext*;
using HINSTANCE = PlatformObject*;
using HMODULE = HINSTANCE;
using HICON = PlatformObject*;
using HCURSOR = PlatformObject*;
using HBRUSH = PlatformObject*;
using HMENU = PlatformObject*;

constexpr BOOL TRUE = 1;
// BOOL is a plain int and any nonzero value counts as true, so compare with FALSE, as ShowCursor
// does, and not with TRUE.
constexpr BOOL FALSE = 0;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// The right and bottom edges lie just outside: GetClientRect gives {0, 0, 640, 480} for a 640 ×
// 480 window, whose last pixel is (639, 479).
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINT {
    LONG x;
    LONG y;
};

// What wParam and lParam hold depends on the message: a key message has its virtual-key code in
// wParam, WM_QUIT the exit code.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// WM_CREATE's lParam points to this, and lpCreateParams is the last argument of CreateWindowExA.
// The sizes and positions run cy, cx, y, x, the reverse of that call's order, so filling the
// struct by position swaps them easily.
struct CREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

// The layer's ChoosePixelFormat reads only dwFlags and iPixelType; the bit counts asked for do not
// change its answer.
struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
// Two WORDs and a DWORD (8 bytes), twenty BYTEs and three DWORDs (12) make 40 with no padding, as
// in the Windows struct.
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

// Messages.
constexpr UINT WM_CREATE = 0x0001;
// The web layer's DestroyWindow sends this while the window is still alive, so the procedure can
// still use the handle.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_PAINT = 0x000F;
// A request only: DefWindowProcA answers it by destroying the window, so a procedure that handles
// it without passing it on keeps the window open.
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
// Takes the place of the second WM_LBUTTONDOWN, so a double click arrives as down, up, double
// click, up.
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;

// Mouse key state flags of the mouse messages' wParam.
constexpr WPARAM MK_LBUTTON = 0x0001;
// The flags combine: the left button with Shift held is 0x0001 | 0x0004 = 0x0005, so each is
// tested with &.
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

// Window styles and commands.
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
// The smallest int, which no real size equals. The web layer replaces it separately for each side,
// with 640 for the width and 480 for the height.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr int GWLP_USERDATA = -21;
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SC_CLOSE = 0xF060;
#define IDC_ARROW (reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32512)))

// Icons: the two sizes of a window's icon, and loading one from the program's resources (which
// the layer has none of: it hands out a handle that stands for the program's icon).
#define MAKEINTRESOURCEA(id) (reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id))))
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
// The layer's GetSystemMetrics answers 16 for the two small icon sizes and 32 for every other
// index.
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;

// Pixel formats.
constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_MAIN_PLANE = 0;

// Virtual-key codes that the layer produces.
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_MENU = 0x12;
constexpr WPARAM VK_PAUSE = 0x13;
constexpr WPARAM VK_CAPITAL = 0x14;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_SNAPSHOT = 0x2C;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_LWIN = 0x5B;
constexpr WPARAM VK_RWIN = 0x5C;
constexpr WPARAM VK_APPS = 0x5D;
constexpr WPARAM VK_NUMPAD0 = 0x60;
constexpr WPARAM VK_MULTIPLY = 0x6A;
constexpr WPARAM VK_ADD = 0x6B;
constexpr WPARAM VK_SUBTRACT = 0x6D;
constexpr WPARAM VK_DECIMAL = 0x6E;
constexpr WPARAM VK_DIVIDE = 0x6F;
// The function keys are numbered without gaps, so F4 is 0x70 + 3 = 0x73.
constexpr WPARAM VK_F1 = 0x70;
constexpr WPARAM VK_F4 = 0x73;
constexpr WPARAM VK_F10 = 0x79;
constexpr WPARAM VK_F12 = 0x7B;
constexpr WPARAM VK_NUMLOCK = 0x90;
constexpr WPARAM VK_SCROLL = 0x91;
constexpr WPARAM VK_OEM_1 = 0xBA;       // ;: on US keyboards
constexpr WPARAM VK_OEM_PLUS = 0xBB;    // =+
constexpr WPARAM VK_OEM_COMMA = 0xBC;   // ,<
constexpr WPARAM VK_OEM_MINUS = 0xBD;   // -_
constexpr WPARAM VK_OEM_PERIOD = 0xBE;  // .>
constexpr WPARAM VK_OEM_2 = 0xBF;       // /?
constexpr WPARAM VK_OEM_3 = 0xC0;       // `~
constexpr WPARAM VK_OEM_4 = 0xDB;       // [{
constexpr WPARAM VK_OEM_5 = 0xDC;       // \|
constexpr WPARAM VK_OEM_6 = 0xDD;       // ]}
constexpr WPARAM VK_OEM_7 = 0xDE;       // '"
constexpr WPARAM VK_OEM_102 = 0xE2;     // the key beside left Shift on ISO keyboards

// Red is the lowest byte: RGB(255, 128, 0) is 0x000080FF. Each part is masked and not clamped, so
// 256 becomes 0.
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Kernel.
HMODULE GetModuleHandleA(LPCSTR moduleName);
// Milliseconds in 32 bits, which wrap after about 49.7 days; take the unsigned difference of two
// times, as ClickSeries does, rather than comparing them.
DWORD GetTickCount();

// Window classes, windows and messages.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// Returns whether the window was visible before, so FALSE from the first call is no failure.
BOOL ShowWindow(HWND window, int command);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL RedrawWindow(HWND window, const RECT* update, void* region, UINT flags);
BOOL ValidateRect(HWND window, const RECT* rect);
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrA(HWND window, int index);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetForegroundWindow(HWND window);
HWND SetFocus(HWND window);
BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageA(const MSG* message);
void PostQuitMessage(int exitCode);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
int GetSystemMetrics(int index);
// Hides and shows must balance: after two hides from 0 the count is -2, and one show leaves it at
// -1, still hidden.
int ShowCursor(BOOL show);
void InitCommonControls();

// GDI and WGL.
HBRUSH CreateSolidBrush(COLORREF colour);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC deviceContext);
// The layer answers 1 for its only format and 0 for a refusal, and SetPixelFormat accepts nothing
// but that 1.
int ChoosePixelFormat(HDC deviceContext, const PIXELFORMATDESCRIPTOR* descriptor);
BOOL SetPixelFormat(HDC deviceContext, int format, const PIXELFORMATDESCRIPTOR* descriptor);
// In a web build with KRALLO_WEB_ASYNCIFY this returns only after the browser's next animation
// frame, which is what paces the shell's loop.
BOOL SwapBuffers(HDC deviceContext);
HGLRC wglCreateContext(HDC deviceContext);
// A null context detaches the current one and succeeds, whatever the device context is.
BOOL wglMakeCurrent(HDC deviceContext, HGLRC renderContext);
// In the web layer the record is only marked dead, so deleting it a second time returns FALSE.
BOOL wglDeleteContext(HGLRC renderContext);

// The entry point that the layer's main calls, with empty arguments.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

#endif
