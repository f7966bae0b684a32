#pragma once

#include <jni.h>

#include <string>

#include "EngineControl.h"
#include "EngineHost.h"
#include "NativeRenderer.h"

namespace host {

// The game library as the script player drives it: the surface, frames, touches and keys through
// the renderer's natives in the JVM (as a phone's GL view calls them), and the desktop part's
// entry points for the rest, resolved after the JVM has loaded the library.
class GameLibrary : public EngineControl {
public:
    // Finds the already loaded library (RTLD_NOLOAD) and its symbols; false with `error` set.
    bool attach(const std::string& path, std::string& error);

    // The natives the phone calls; set before the game starts, with the frame (in pixels) the
    // touches are flipped in.
    void useNatives(NativeRenderer* natives, int frameWidth, int frameHeight);
    NativeRenderer& natives() { return *natives_; }
    // The game's backend base URL (null when the library has no backend).
    void (*setBackendUrl)(const char*) = nullptr;
    // The game's parental gate before every way out (null in the demo).
    void (*setParentalGate)(int) = nullptr;
    // Every daily bonus granted in the settings store before launch (null in the demo).
    void (*unlockAll)() = nullptr;

    // The engine's host API (engine/tooling/EngineHost.h).
    void (*setSurfaceKind)(int, int, int) = nullptr;
    void (*loseSurfaceNow)() = nullptr;
    int (*hasSurface)() = nullptr;
    void (*setDrawing)(int) = nullptr;
    double (*gameTime)() = nullptr;
    long long (*frameCount)() = nullptr;
    double (*animationInterval)() = nullptr;
    int (*saveScreenshot)(const char*) = nullptr;
    // Null with a library built before the engine had it: photos are then written at once.
    int (*saveScreenshotThen)(const char*, EngineHostShotDone, void*) = nullptr;
    int (*dumpScene)(const char*) = nullptr;
    int (*findNodeByName)(const char*, float*, float*) = nullptr;
    int (*findNodeBoxByName)(const char*, float*) = nullptr;
    int (*touchTargetsOf)(EngineHostTarget*, int) = nullptr;
    const char* (*screensShowing)() = nullptr;
    const char* (*runningSceneName)() = nullptr;
    int (*transitionRunning)() = nullptr;
    int (*liveObjects)() = nullptr;
    void (*allowNetwork)(int) = nullptr;
    void (*setRandomSeed)(unsigned) = nullptr;
    void (*setClockStart)(long long) = nullptr;
    void (*setTraceSink)(void (*)(const char*, void*), void*) = nullptr;
    // Null with a library built before the engine had it: the log then stays on stderr.
    void (*setLogSink)(void (*)(const char*, void*), void*) = nullptr;
    // Null with a library built before the engine had it: answers then come on wall time.
    int (*waitForHttp)(double) = nullptr;
    // Null with a library built before the engine had it: the run does not say what drew it.
    const char* (*rendererDriver)() = nullptr;
    void (*shutdown)() = nullptr;

    void touch(Phase phase, int id, float x, float y) override;
    void backKey() override;
    void menuKey() override;
    void pause() override { natives_->pause(); }
    void resume() override { natives_->resume(); }
    void loseSurface() override;
    bool screenshot(const std::string& path) override;
    bool dump(const std::string& path) override;
    bool findNode(const std::string& name, float& x, float& y) override;
    bool findNodeBox(const std::string& name, float box[4]) override;
    std::vector<NodeTarget> touchTargets() override;
    std::vector<std::string> screens() override;
    std::string sceneName() override { return runningSceneName(); }

private:
    void* handle_ = nullptr;
    NativeRenderer* natives_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0;
};

} // namespace host
