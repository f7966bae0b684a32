/*
 * Turns the events of the platform's view into calls on the engine's singletons: surfaces become
 * renderers, frames drive the director, fingers and keys go to the dispatchers. The view owns the
 * renderer and the director gets only a raw pointer, so the code that makes or drops a renderer
 * also tells the director. The first surfaceCreated() fixes the frame size that later surfaces are
 * compared with. drawFrame() works with or without a renderer, so game time goes on while nothing
 * can be drawn.
 */
#include "view/GLView.h"

#include <vector>

#include "assets/TextureCache.h"
#include "core/AppLife.h"
#include "core/Application.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Singletons.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/SystemClock.h"
#include "render/Renderer.h"

namespace engine {

GLView* GLView::getInstance() {
    return keptSingleton<GLView>("GLView");
}

void GLView::setRendererFactory(RendererFactory factory) {
    factory_ = std::move(factory);
}

bool GLView::surfaceCreated(int width, int height) {
    Director* director = Director::getInstance();
    // A surface that comes again is a new context: what the old renderer uploaded is gone.
    surfaceLost();
    // sized_ tells a first surface from a later one, because surfaceLost() has just cleared
    // renderer_. After a first surface of 1080 x 1920, one of 1920 x 1080 is only logged and its
    // renderer is still made for 1080 x 1920.
    const bool again = sized_;
    if (!again) {
        director->setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
        sized_ = true;
    }
    const Size frame = director->getFrameSize();
    const int frameWidth = static_cast<int>(frame.width);
    const int frameHeight = static_cast<int>(frame.height);
    if (again && (width != frameWidth || height != frameHeight)) {
        log("GLView: the new surface is %d x %d; the game keeps its frame of %d x %d", width,
            height, frameWidth, frameHeight);
    }
    // The game hears of it whether or not this surface draws.
    if (again) NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
    if (frameWidth <= 0 || frameHeight <= 0) {
        log("GLView: a frame of %d x %d has nothing to draw on; frames run undrawn", frameWidth,
            frameHeight);
        return false;
    }
    renderer_ = factory_ ? factory_(frameWidth, frameHeight)
                         : Renderer::createOffscreen(frameWidth, frameHeight);
    // Handed over before the null check: when the factory gives nothing, the director holds null
    // and frames run undrawn.
    director->setRenderer(renderer_.get());
    if (!renderer_) {
        log("GLView: no renderer for the %d x %d frame; frames run undrawn", frameWidth,
            frameHeight);
        return false;
    }
    return true;
}

void GLView::surfaceChanged(int width, int height) {
    const Size frame = Director::getInstance()->getFrameSize();
    if (width == static_cast<int>(frame.width) && height == static_cast<int>(frame.height)) return;
    log("GLView: the surface is now %d x %d; the game keeps its frame of %.0f x %.0f", width,
        height, static_cast<double>(frame.width), static_cast<double>(frame.height));
}

void GLView::surfaceLost() {
    // The director lets go of its raw pointer before the renderer is destroyed, so it never holds
    // a dangling one.
    Director::getInstance()->setRenderer(nullptr);
    renderer_.reset();
}

bool GLView::drawFrame(double dt) {
    Director* director = Director::getInstance();
    if (director->hasEnded()) return false;
    // Negated so that NaN, which fails every comparison, becomes 0 just as a negative step does; a
    // plain dt < 0 would let NaN through to the clock.
    if (!(dt >= 0)) dt = 0;
    // Moved before the loop, so game code run by mainLoop() reads the time of this frame.
    advanceSystemClock(dt);
    // A frame that is not drawn runs the same logic with no renderer: nodes are visited, none
    // draws.
    Renderer* drawn = drawing_ ? renderer_.get() : nullptr;
    director->setRenderer(drawn);
    if (drawn) drawn->beginFrame();
    director->mainLoop(static_cast<float>(dt));
    if (drawn) drawn->endFrame();
    // Compared as a count after the loop: if 3 was seen and it is now 5, two changes in one frame
    // cost one sweep.
    if (director->getSceneChanges() != sceneChangesSeen_) {
        // The scene that went took the last users of its images with it: a run holds the images
        // of the scene it shows, not those of every scene it has shown.
        sceneChangesSeen_ = director->getSceneChanges();
        TextureCache::getInstance()->removeUnusedTextures();
    }
    // An undrawn frame took the renderer away from the director; it gets it back here for whatever
    // runs between frames.
    director->setRenderer(renderer_.get());
    gameSeconds_ = director->getTotalTime();
    // Asked again because the loop itself may have ended the director.
    return !director->hasEnded();
}

void GLView::touch(TouchPhase phase, int id, float x, float y) {
    const std::vector<int> ids{id};
    const std::vector<Vec2> points{Vec2(x, y)};
    TouchDispatcher* touches = TouchDispatcher::getInstance();
    switch (phase) {
    case TouchPhase::Began:
        touches->dispatchTouchesBegan(ids, points);
        break;
    case TouchPhase::Moved:
        touches->dispatchTouchesMoved(ids, points);
        break;
    case TouchPhase::Ended:
        touches->dispatchTouchesEnded(ids, points);
        break;
    case TouchPhase::Cancelled:
        touches->dispatchTouchesCancelled(ids, points);
        break;
    }
}

bool GLView::keyDown(int keyCode) {
    if (keyCode == kKeyBack) {
        KeypadDispatcher::getInstance()->dispatchKeyBack();
        return true;
    }
    if (keyCode == kKeyMenu) {
        KeypadDispatcher::getInstance()->dispatchKeyMenu();
        return true;
    }
    return false;
}

void GLView::pause() {
    AppLife::paused();
    TouchDispatcher::getInstance()->cancelAllTouches();
    if (Application* app = Application::getInstance()) {
        app->applicationDidEnterBackground();
    } else {
        Director::getInstance()->pause();
    }
}

void GLView::resume() {
    AppLife::resumed();
    if (Application* app = Application::getInstance()) {
        app->applicationWillEnterForeground();
    } else {
        Director::getInstance()->resume();
    }
}

void GLView::setPaths(const std::string& resourceRoot, const std::string& writablePath) {
    FileUtils* files = FileUtils::getInstance();
    if (!resourceRoot.empty()) files->addSearchPath(resourceRoot);
    if (!writablePath.empty()) files->setWritablePath(writablePath);
}

// Clearing sized_ makes the next surface a first one again: it sets the frame size anew and posts
// no foreground notification.
void GLView::reset() {
    surfaceLost();
    factory_ = nullptr;
    drawing_ = true;
    sized_ = false;
    gameSeconds_ = 0;
}

} // namespace engine
