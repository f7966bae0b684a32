#pragma once

namespace engine {

// The game's application object: the engine calls it when launching has finished and when the
// app goes to the background or comes back. One instance per process.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live instance, or null before one is made.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Starts the application: runs the launch hook once. Frames are driven by the host.
    int run();

private:
    bool launched_ = false;
};

} // namespace engine
