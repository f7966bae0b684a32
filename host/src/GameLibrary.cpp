/*
 * Turns the C entry points of a game library already loaded in the process into typed function
 * pointers, and builds the engine control interface on top of them. attach has to succeed before
 * the wrappers are used, because they call through the pointers without testing them. The wrappers
 * pass names and paths on as C strings and read a result of 1 as success. The two list queries
 * copy what the library hands out into vectors and strings that the caller owns.
 */
#include "GameLibrary.h"

#include <dlfcn.h>

#include <sstream>

namespace host {
namespace {

constexpr int kBackKey = ENGINE_HOST_KEY_BACK;
constexpr int kMenuKey = ENGINE_HOST_KEY_MENU;

// F is deduced from the field, so the symbol takes the signature declared in the header, and that
// must match the library since dlsym carries no types. An absent symbol leaves the field null and
// adds its name to the list: two of them give "a, b".
template <typename F> void bind(void* handle, const char* name, F& into, std::string& missing) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    if (!into) missing += std::string(missing.empty() ? "" : ", ") + name;
}

} // namespace

bool GameLibrary::attach(const std::string& path, std::string& error) {
    // With RTLD_NOLOAD dlopen gives a handle only for a library already in the process, so the
    // path must lead to the one the JVM loaded.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle_) {
        const char* why = dlerror();
        // dlerror may return null, and a std::string cannot be built from null, so the path stands
        // in.
        error = "the game library is not loaded: " + std::string(why ? why : path);
        return false;
    }
    std::string missing;
    bind(handle_, "Java_org_glamzy_engine_EngineRenderer_nativeInit", nativeInit, missing);
    bind(handle_, "engineHost_createRenderer", createRenderer, missing);
    bind(handle_, "engineHost_destroyRenderer", destroyRenderer, missing);
    bind(handle_, "engineHost_step", step, missing);
    bind(handle_, "engineHost_setDrawing", setDrawing, missing);
    bind(handle_, "engineHost_gameTime", gameTime, missing);
    bind(handle_, "engineHost_frameCount", frameCount, missing);
    bind(handle_, "engineHost_animationInterval", animationInterval, missing);
    bind(handle_, "engineHost_touch", touchEvent, missing);
    bind(handle_, "engineHost_key", keyEvent, missing);
    bind(handle_, "engineHost_saveScreenshot", saveScreenshot, missing);
    bind(handle_, "engineHost_dump", dumpScene, missing);
    bind(handle_, "engineHost_findNode", findNodeByName, missing);
    bind(handle_, "engineHost_findNodeBox", findNodeBoxByName, missing);
    bind(handle_, "engineHost_touchTargets", touchTargetsOf, missing);
    bind(handle_, "engineHost_screens", screensShowing, missing);
    bind(handle_, "engineHost_sceneName", runningSceneName, missing);
    bind(handle_, "engineHost_transitionRunning", transitionRunning, missing);
    bind(handle_, "engineHost_liveObjects", liveObjects, missing);
    bind(handle_, "engineHost_setPaths", setPaths, missing);
    bind(handle_, "engineHost_allowNetwork", allowNetwork, missing);
    bind(handle_, "engineHost_setRandomSeed", setRandomSeed, missing);
    bind(handle_, "engineHost_setClockStart", setClockStart, missing);
    bind(handle_, "engineHost_setTraceSink", setTraceSink, missing);
    bind(handle_, "engineHost_shutdown", shutdown, missing);
    // Checked after the whole pass, so one message names all the required symbols that are absent.
    if (!missing.empty()) {
        error = path + " lacks " + missing;
        return false;
    }
    // Pause and resume are optional: without them minimising does nothing.
    std::string optional;
    // Names gathered in this second list are not reported: a null pointer is the only sign of
    // absence, so callers test these fields before calling.
    bind(handle_, "Java_org_glamzy_engine_EngineRenderer_nativeOnPause", nativeOnPause, optional);
    bind(handle_, "Java_org_glamzy_engine_EngineRenderer_nativeOnResume", nativeOnResume, optional);
    // Only the game has a backend, a parental gate and a daily bonus; the demo library does not.
    bind(handle_, "glamzyHost_setBackendUrl", setBackendUrl, optional);
    bind(handle_, "glamzyHost_setParentalGate", setParentalGate, optional);
    bind(handle_, "glamzyHost_unlockAll", unlockAll, optional);
    bind(handle_, "engineHost_setLogSink", setLogSink, optional);
    bind(handle_, "engineHost_waitForHttp", waitForHttp, optional);
    return true;
}

void GameLibrary::touch(Phase phase, int id, float x, float y) {
    touchEvent(phase, id, x, y);
}
void GameLibrary::backKey() {
    keyEvent(kBackKey);
}
void GameLibrary::menuKey() {
    keyEvent(kMenuKey);
}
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
    int count = touchTargetsOf(raw.data(), static_cast<int>(raw.size()));
    // The count can exceed the room offered: 100 targets against 64 slots grow the buffer to 100
    // and ask again.
    if (count > static_cast<int>(raw.size())) {
        raw.resize(static_cast<size_t>(count));
        count = touchTargetsOf(raw.data(), count);
    }
    std::vector<NodeTarget> out;
    // The second bound matters if the repeated call reports still more targets than the buffer
    // holds.
    for (int i = 0; i < count && i < static_cast<int>(raw.size()); ++i) {
        const EngineHostTarget& t = raw[static_cast<size_t>(i)];
        out.push_back({t.x, t.y, t.width, t.height, static_cast<NodeTarget::Kind>(t.kind),
                       t.name ? t.name : ""});
    }
    return out;
}

std::vector<std::string> GameLibrary::screens() {
    std::istringstream in(screensShowing());
    std::vector<std::string> out;
    // Splits at white space, so an empty answer gives an empty list.
    for (std::string s; in >> s;)
        out.push_back(s);
    return out;
}

} // namespace host
