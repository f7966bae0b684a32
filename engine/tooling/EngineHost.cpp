/*
 * Carries a desktop host's C calls to the engine's singletons, turning int flags, raw pointers and
 * callback-plus-user pairs into C++ values and closures. Strings and target names handed back to
 * the host live in function-local statics here, which a later call of the same query overwrites;
 * no lock guards them, so the calls belong on one thread. Choosing a surface kind only stores a
 * factory for later use, so it has to come before the surface is made.
 */
#include "tooling/EngineHost.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "assets/BoundedImageSaver.h"
#include "assets/TextureCache.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Ref.h"
#include "core/Scene.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/HttpClient.h"
#include "platform/SystemClock.h"
#include "render/Renderer.h"
#include "tooling/HostTrace.h"
#include "tooling/SceneDump.h"
#include "tooling/TouchTargets.h"
#include "view/GLView.h"

// The entry points must stay visible in the game library whatever its default visibility.
#define ENGINE_HOST_EXPORT __attribute__((visibility("default")))

namespace engine {
namespace {

struct HostState {
    // What the last query handed out; the C strings point into these.
    std::vector<TouchTarget> targets;
    std::string screens, sceneName;
    const char* sceneType = nullptr; // the mangled type sceneName was made from
};

HostState& host() {
    static HostState s;
    return s;
}

// Installed as the director's scene observer while a trace sink is set. In a transition the name
// is that of the incoming scene's main layer, while the type and duration are the transition's
// own.
void traceScene(const char* op, Scene* scene) {
    if (scene && scene->isTransition()) {
        HostTrace::scene(op, sceneNameOf(scene), scene->typeName(),
                         static_cast<double>(scene->transitionDuration()));
    } else {
        HostTrace::scene(op, sceneNameOf(scene), "", 0);
    }
}

// Atomically, as the game's own files: a planted link at the dump's name is replaced, never
// written through.
bool writeText(const std::string& path, const std::string& text) {
    const bool written = FileUtils::writeStringToFile(text + '\n', path);
    if (!written) log("host: cannot write %s", path.c_str());
    return written;
}

} // namespace
} // namespace engine

using namespace engine;

extern "C" {

ENGINE_HOST_EXPORT void engineHost_setSurfaceKind(int offscreen, int windowWidth,
                                                  int windowHeight) {
    // Tested before the plain nonzero check: 2 is nonzero too and would otherwise select the
    // software renderer. So 2 gives GL ES 2, another nonzero value the offscreen renderer, and 0
    // the window.
    if (offscreen == ENGINE_HOST_SURFACE_GLES2) {
        GLView::getInstance()->setRendererFactory([](int width, int height) {
            return Renderer::create("gles2", "Glamzy", width, height);
        });
        return;
    }
    if (offscreen) {
        GLView::getInstance()->setRendererFactory(
            [](int width, int height) { return Renderer::createOffscreen(width, height); });
        return;
    }
    // The window size is captured by value because the factory runs after this call has returned,
    // when the parameters are gone.
    GLView::getInstance()->setRendererFactory([windowWidth, windowHeight](int width, int height) {
        return Renderer::createWindow("Glamzy", width, height, windowWidth, windowHeight);
    });
}

ENGINE_HOST_EXPORT const char* engineHost_rendererDriver(void) {
    static std::string driver;
    Renderer* renderer = GLView::getInstance()->renderer();
    driver = renderer ? renderer->driverName() : "";
    return driver.c_str();
}

ENGINE_HOST_EXPORT void engineHost_loseSurface(void) {
    GLView::getInstance()->surfaceLost();
}

ENGINE_HOST_EXPORT int engineHost_hasSurface(void) {
    return GLView::getInstance()->hasSurface() ? 1 : 0;
}

ENGINE_HOST_EXPORT void engineHost_setDrawing(int on) {
    GLView::getInstance()->setDrawing(on != 0);
}

ENGINE_HOST_EXPORT double engineHost_gameTime(void) {
    return Director::getInstance()->getTotalTime();
}

ENGINE_HOST_EXPORT long long engineHost_frameCount(void) {
    return static_cast<long long>(Director::getInstance()->getFrameCount());
}

ENGINE_HOST_EXPORT double engineHost_animationInterval(void) {
    return Director::getInstance()->getAnimationInterval();
}

ENGINE_HOST_EXPORT int engineHost_saveScreenshot(const char* path) {
    Renderer* renderer = GLView::getInstance()->renderer();
    if (!path || !renderer) return 0;
    return renderer->saveScreenshot(path) ? 1 : 0;
}

// A result of 1 means the photo was handed to the renderer, not that the file exists; only `done`
// tells that. `user` is passed through untouched, so what it points to must live until `done` has
// run.
ENGINE_HOST_EXPORT int engineHost_saveScreenshotThen(const char* path, EngineHostShotDone done,
                                                     void* user) {
    Renderer* renderer = GLView::getInstance()->renderer();
    if (!path || !*path || !renderer) return 0;
    // The path is copied into the callback, since the host may free its own string once this
    // returns. The pointer `done` receives is good only during that call.
    renderer->saveScreenshotThen(
        path, [done, user, file = std::string(path)](const std::string& failure) {
            if (done) done(file.c_str(), failure.empty() ? nullptr : failure.c_str(), user);
        });
    return 1;
}

ENGINE_HOST_EXPORT int engineHost_dump(const char* path) {
    if (!path) return 0;
    Director* director = Director::getInstance();
    return writeText(path, dumpRunningScene(director->getTotalTime(), director->getFrameCount()))
               ? 1
               : 0;
}

ENGINE_HOST_EXPORT int engineHost_findNode(const char* name, float* x, float* y) {
    if (!name || !x || !y) return 0;
    Vec2 centre;
    // The outputs are written only after a match, so a failed search leaves the caller's values as
    // they were.
    if (!findVisibleNode(Director::getInstance()->getRunningScene(), name, centre)) return 0;
    *x = centre.x;
    *y = centre.y;
    return 1;
}

ENGINE_HOST_EXPORT int engineHost_findNodeBox(const char* name, float* box) {
    if (!name || !box) return 0;
    Rect found;
    if (!findVisibleNodeBox(Director::getInstance()->getRunningScene(), name, found)) return 0;
    box[0] = found.origin.x;
    box[1] = found.origin.y;
    box[2] = found.size.width;
    box[3] = found.size.height;
    return 1;
}

// Refills the kept list on each call, even one with a null `out` that only counts, so names from
// an earlier call are no longer valid. With 12 targets and a capacity of 8 it writes 8 and returns
// 12.
ENGINE_HOST_EXPORT int engineHost_touchTargets(EngineHostTarget* out, int capacity) {
    Director* director = Director::getInstance();
    std::vector<TouchTarget>& targets = host().targets;
    targets.clear();
    collectTouchTargets(director->getRunningScene(), director->getWinSize(), targets);
    collectTouchTargets(director->getNotificationNode(), director->getWinSize(), targets);
    const int count = static_cast<int>(targets.size());
    for (int i = 0; out && i < count && i < capacity; ++i) {
        // A reference, not a copy: the name pointer stored below must point into the kept list,
        // and a copy would be gone at the end of this pass.
        const TouchTarget& t = targets[static_cast<size_t>(i)];
        out[i] = {t.box.origin.x,    t.box.origin.y,           t.box.size.width,
                  t.box.size.height, static_cast<int>(t.kind), t.name.c_str()};
    }
    return count;
}

ENGINE_HOST_EXPORT const char* engineHost_screens(void) {
    Director* director = Director::getInstance();
    std::vector<std::string> screens;
    collectScreens(director->getRunningScene(), screens);
    collectScreens(director->getNotificationNode(), screens);
    std::string& text = host().screens;
    text.clear();
    for (const std::string& s : screens)
        text += (text.empty() ? "" : " ") + s;
    return text.c_str();
}

ENGINE_HOST_EXPORT const char* engineHost_sceneName(void) {
    // Asked every frame: the demangled name is kept while the main layer's type stays.
    Scene* scene = Director::getInstance()->getRunningScene();
    Node* main = mainLayerOf(scene);
    Node* named = main ? main : scene;
    // typeid of the dereferenced pointer gives the object's real type, and on a null pointer it
    // would throw, hence the test. The node picked here must be the one sceneNameOf names, or the
    // kept name would go stale.
    const char* type = named ? typeid(*named).name() : "";
    if (type != host().sceneType) {
        host().sceneType = type;
        host().sceneName = sceneNameOf(scene);
    }
    return host().sceneName.c_str();
}

ENGINE_HOST_EXPORT int engineHost_transitionRunning(void) {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene && scene->isTransition() ? 1 : 0;
}

ENGINE_HOST_EXPORT int engineHost_liveObjects(void) {
    return Ref::liveObjectCount();
}

ENGINE_HOST_EXPORT void engineHost_allowNetwork(int allowed) {
    HttpClient::getInstance()->setOffMachineAllowed(allowed != 0);
}

ENGINE_HOST_EXPORT int engineHost_waitForHttp(double maxSeconds) {
    // An answer handled in the last frame may have started an image save: both are picked up in
    // the next frame.
    const bool answered = HttpClient::getInstance()->waitForAnswers(maxSeconds);
    // All three waits run before their results are combined; joining the calls with && would skip
    // the later waits once one timed out. Each gets the full bound, so 2 seconds can block for
    // about 6.
    const bool saved = BoundedImageSaver::getInstance()->waitIdle(maxSeconds);
    Renderer* renderer = GLView::getInstance()->renderer();
    const bool photos = !renderer || renderer->waitForShots(maxSeconds);
    return answered && saved && photos ? 1 : 0;
}

ENGINE_HOST_EXPORT void engineHost_setRandomSeed(unsigned seed) {
    randomSeed(seed);
}

ENGINE_HOST_EXPORT void engineHost_setClockStart(long long millis) {
    setSystemClockStart(static_cast<int64_t>(millis));
}

ENGINE_HOST_EXPORT void engineHost_setLogSink(EngineHostLogSink sink, void* user) {
    // Without this test the closure below would wrap a null pointer and call it on the first log
    // line.
    if (!sink) {
        setLogSink(nullptr);
        return;
    }
    setLogSink([sink, user](const std::string& text) { sink(text.c_str(), user); });
}

ENGINE_HOST_EXPORT void engineHost_setTraceSink(EngineHostTraceSink sink, void* user) {
    if (!sink) {
        HostTrace::uninstall();
        Director::getInstance()->setSceneObserver(nullptr);
        return;
    }
    HostTrace::install([sink, user](const std::string& line) { sink(line.c_str(), user); },
                       [] { return GLView::getInstance()->gameSeconds(); });
    Director::getInstance()->setSceneObserver(traceScene);
}

// The director ends while the trace is still hooked, so what that logs is still traced. The hooks
// go before the audio engine and HTTP client shut down, so those shutdowns leave no trace lines.
// The surface is dropped last, after texture loading was told to stop.
ENGINE_HOST_EXPORT void engineHost_shutdown(void) {
    Director* director = Director::getInstance();
    director->end();
    director->setSceneObserver(nullptr);
    HostTrace::uninstall();
    HttpClient::getInstance()->shutdown();
    AudioEngine::getInstance()->shutdown();
    TextureCache::getInstance()->stopLoading();
    GLView::getInstance()->surfaceLost();
}

} // extern "C"
