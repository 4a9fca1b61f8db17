#pragma once

// The one application object of the process. The entry point finds it through instance(),
// starts it with init(), runs the message loop and shuts it down.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool init() = 0;
    virtual bool shutdown() = 0;
    virtual bool frame() = 0;
    virtual ~Application();

    static Application* instance();
    // The message loop: one message per pass, a frame on every pass that finds the queue empty.
    // Returns the code given to PostQuitMessage.
    int run();
};

// What the entry point does on every platform: -1 without an instance or when init() fails,
// otherwise the loop's exit code.
int runApplication();
