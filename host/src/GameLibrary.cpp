/*
 * Connects the host to a game library through function pointers looked up by name. attach must
 * succeed before the pointers are used, and useNatives must come before touches, keys, pause,
 * resume or a surface loss. Input and surface changes then go through the natives, while
 * screenshots, node searches and scene queries go through the pointers. The overrides turn C
 * results into bools, strings and vectors.
 */
#include "GameLibrary.h"

#include <dlfcn.h>

#include <sstream>

namespace host {
namespace {

// A symbol that is not found leaves the pointer null and adds its name to the list, separated by
// commas.
template <typename F> void bind(void* handle, const char* name, F& into, std::string& missing) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    if (!into) missing += std::string(missing.empty() ? "" : ", ") + name;
}

} // namespace

bool GameLibrary::attach(const std::string& path, std::string& error) {
    // RTLD_NOLOAD yields a handle only for a library already in the process, so attaching too
    // early fails here instead of loading it.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle_) {
        const char* why = dlerror();
        error = "the game library is not loaded: " + std::string(why ? why : path);
        return false;
    }
    // Every required symbol is tried before the check, so one error names all that are absent.
    std::string missing;
    bind(handle_, "engineHost_setSurfaceKind", setSurfaceKind, missing);
    bind(handle_, "engineHost_loseSurface", loseSurfaceNow, missing);
    bind(handle_, "engineHost_hasSurface", hasSurface, missing);
    bind(handle_, "engineHost_setDrawing", setDrawing, missing);
    bind(handle_, "engineHost_gameTime", gameTime, missing);
    bind(handle_, "engineHost_frameCount", frameCount, missing);
    bind(handle_, "engineHost_animationInterval", animationInterval, missing);
    bind(handle_, "engineHost_saveScreenshot", saveScreenshot, missing);
    bind(handle_, "engineHost_dump", dumpScene, missing);
    bind(handle_, "engineHost_findNode", findNodeByName, missing);
    bind(handle_, "engineHost_findNodeBox", findNodeBoxByName, missing);
    bind(handle_, "engineHost_touchTargets", touchTargetsOf, missing);
    bind(handle_, "engineHost_screens", screensShowing, missing);
    bind(handle_, "engineHost_sceneName", runningSceneName, missing);
    bind(handle_, "engineHost_transitionRunning", transitionRunning, missing);
    bind(handle_, "engineHost_liveObjects", liveObjects, missing);
    bind(handle_, "engineHost_allowNetwork", allowNetwork, missing);
    bind(handle_, "engineHost_setRandomSeed", setRandomSeed, missing);
    bind(handle_, "engineHost_setClockStart", setClockStart, missing);
    bind(handle_, "engineHost_setTraceSink", setTraceSink, missing);
    bind(handle_, "engineHost_shutdown", shutdown, missing);
    if (!missing.empty()) {
        error = path + " lacks " + missing;
        return false;
    }
    // Names gathered here do not fail the attach. These pointers may stay null, so callers test
    // them before use.
    std::string optional;
    // Only the game has a backend, a parental gate and a daily bonus; the demo library does not.
    bind(handle_, "glamzyHost_setBackendUrl", setBackendUrl, optional);
    bind(handle_, "glamzyHost_setParentalGate", setParentalGate, optional);
    bind(handle_, "glamzyHost_unlockAll", unlockAll, optional);
    bind(handle_, "engineHost_setLogSink", setLogSink, optional);
    bind(handle_, "engineHost_waitForHttp", waitForHttp, optional);
    bind(handle_, "engineHost_rendererDriver", rendererDriver, optional);
    bind(handle_, "engineHost_saveScreenshotThen", saveScreenshotThen, optional);
    return true;
}

// Keeps the bare pointer, so the natives must outlive their use here. The frame size serves both
// the touch flip and the surface made after a loss.
void GameLibrary::useNatives(NativeRenderer* natives, int frameWidth, int frameHeight) {
    natives_ = natives;
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
}

void GameLibrary::touch(Phase phase, int id, float x, float y) {
    // Indexed by Phase, so the entries must keep the order Down, Move, Up, Cancel. With a frame
    // 960 high, y = 100 from the bottom is sent as 860.
    static constexpr NativeRenderer::Touch kByPhase[] = {
        NativeRenderer::Begin, NativeRenderer::Move, NativeRenderer::End, NativeRenderer::Cancel};
    // A phone's view reports pixels from the top.
    natives_->touch(kByPhase[phase], id, x, static_cast<float>(frameHeight_) - y);
}
void GameLibrary::backKey() {
    natives_->keyDown(NativeRenderer::kKeyBack);
}
void GameLibrary::menuKey() {
    natives_->keyDown(NativeRenderer::kKeyMenu);
}
// The context goes and comes again, as in a trip to the background: a new surface of the same
// size, as a phone's view makes it.
void GameLibrary::loseSurface() {
    // The old surface must go first, then creation and size follow in the order a GL view reports
    // them.
    loseSurfaceNow();
    natives_->surfaceCreated(frameWidth_, frameHeight_);
    natives_->surfaceChanged(frameWidth_, frameHeight_);
}
// Only a result of 1 counts as success, here and in the three methods below.
bool GameLibrary::screenshot(const std::string& path) {
    return saveScreenshot(path.c_str()) == 1;
}
bool GameLibrary::dump(const std::string& path) {
    return dumpScene(path.c_str()) == 1;
}
bool GameLibrary::findNode(const std::string& name, float& x, float& y) {
    return findNodeByName(name.c_str(), &x, &y) == 1;
}
bool GameLibrary::findNodeBox(const std::string& name, float box[4]) {
    return findNodeBoxByName(name.c_str(), box) == 1;
}

} // namespace host

namespace host {

std::vector<NodeTarget> GameLibrary::touchTargets() {
    std::vector<EngineHostTarget> raw(64);
    // The result may exceed the room given. With 100 targets the first call returns 100, the
    // buffer grows from 64 to 100 and a second call fills it.
    int count = touchTargetsOf(raw.data(), static_cast<int>(raw.size()));
    if (count > static_cast<int>(raw.size())) {
        raw.resize(static_cast<size_t>(count));
        count = touchTargetsOf(raw.data(), count);
    }
    std::vector<NodeTarget> out;
    // Bounded by the buffer as well, in case the second call reports more than the first. The kind
    // is cast straight across, so its numbers must match NodeTarget::Kind, and a null name becomes
    // an empty one.
    for (int i = 0; i < count && i < static_cast<int>(raw.size()); ++i) {
        const EngineHostTarget& t = raw[static_cast<size_t>(i)];
        out.push_back({t.x, t.y, t.width, t.height, static_cast<NodeTarget::Kind>(t.kind),
                       t.name ? t.name : ""});
    }
    return out;
}

// Names are split at whitespace and keep their order, so a name must not contain a space. An empty
// text gives an empty list.
std::vector<std::string> GameLibrary::screens() {
    std::istringstream in(screensShowing());
    std::vector<std::string> out;
    for (std::string s; in >> s;)
        out.push_back(s);
    return out;
}

} // namespace host
