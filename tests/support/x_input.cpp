#include "support/x_input.h"

#include "support/program_process.h"

namespace {

bool xdotool(const std::string& arguments)
{
    return runCommand("xdotool " + arguments + " >/dev/null 2>&1") == 0;
}

}  // namespace

namespace XInput {

bool moveTo(unsigned long window, int x, int y)
{
    return xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(x) +
                   " " + std::to_string(y));
}

bool click(int button)
{
    return xdotool("click " + std::to_string(button));
}

bool buttonDown(int button)
{
    return xdotool("mousedown " + std::to_string(button));
}

bool buttonUp(int button)
{
    return xdotool("mouseup " + std::to_string(button));
}

bool tap(int button)
{
    const std::string name = std::to_string(button);
    return xdotool("mousedown " + name + " mouseup " + name);
}

bool key(const std::string& names)
{
    return xdotool("key --delay 40 " + names);
}

bool keyDown(const std::string& names)
{
    return xdotool("keydown " + names);
}

bool keyUp(const std::string& names)
{
    return xdotool("keyup " + names);
}

bool tapKey(const std::string& names)
{
    return xdotool("keydown --delay 0 " + names + " keyup --delay 0 " + names);
}

bool focus(unsigned long window)
{
    return xdotool("windowfocus --sync " + std::to_string(window));
}

}  // namespace XInput
