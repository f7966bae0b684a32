#pragma once

#include <jni.h>

#include <string>

#include "EngineControl.h"
#include "EngineHost.h"

namespace host {

// The game library's entry points, resolved after the JVM has loaded it (as Android does), and
// the engine control the script player drives.
class GameLibrary : public EngineControl {
public:
    // Finds the already loaded library (RTLD_NOLOAD) and its symbols; false with `error` set.
    bool attach(const std::string& path, std::string& error);

    // The renderer's natives, as the Java renderer would call them.
    void (*nativeInit)(JNIEnv*, jclass, jint, jint) = nullptr;
    void (*nativeOnPause)(JNIEnv*, jclass) = nullptr;
    void (*nativeOnResume)(JNIEnv*, jclass) = nullptr;
    // The game's backend base URL (null when the library has no backend).
    void (*setBackendUrl)(const char*) = nullptr;
    // The game's parental gate before every way out (null in the demo).
    void (*setParentalGate)(int) = nullptr;
    // Every daily bonus granted in the settings store before launch (null in the demo).
    void (*unlockAll)() = nullptr;

    // The engine's host API (engine/tooling/EngineHost.h).
    int (*createRenderer)(int, int, int, int, int) = nullptr;
    void (*destroyRenderer)() = nullptr;
    int (*step)(double) = nullptr;
    void (*setDrawing)(int) = nullptr;
    double (*gameTime)() = nullptr;
    long long (*frameCount)() = nullptr;
    double (*animationInterval)() = nullptr;
    void (*touchEvent)(int, int, float, float) = nullptr;
    void (*keyEvent)(int) = nullptr;
    int (*saveScreenshot)(const char*) = nullptr;
    int (*dumpScene)(const char*) = nullptr;
    int (*findNodeByName)(const char*, float*, float*) = nullptr;
    int (*findNodeBoxByName)(const char*, float*) = nullptr;
    int (*touchTargetsOf)(EngineHostTarget*, int) = nullptr;
    const char* (*screensShowing)() = nullptr;
    const char* (*runningSceneName)() = nullptr;
    int (*transitionRunning)() = nullptr;
    int (*liveObjects)() = nullptr;
    void (*setPaths)(const char*, const char*) = nullptr;
    void (*allowNetwork)(int) = nullptr;
    void (*setRandomSeed)(unsigned) = nullptr;
    void (*setClockStart)(long long) = nullptr;
    void (*setTraceSink)(void (*)(const char*, void*), void*) = nullptr;
    // Null with a library built before the engine had it: the log then stays on stderr.
    void (*setLogSink)(void (*)(const char*, void*), void*) = nullptr;
    // Null with a library built before the engine had it: answers then come on wall time.
    int (*waitForHttp)(double) = nullptr;
    void (*shutdown)() = nullptr;

    void touch(Phase phase, int id, float x, float y) override;
    void backKey() override;
    void menuKey() override;
    bool screenshot(const std::string& path) override;
    bool dump(const std::string& path) override;
    bool findNode(const std::string& name, float& x, float& y) override;
    bool findNodeBox(const std::string& name, float box[4]) override;
    std::vector<NodeTarget> touchTargets() override;
    std::vector<std::string> screens() override;
    std::string sceneName() override { return runningSceneName(); }

private:
    void* handle_ = nullptr;
};

} // namespace host
