#pragma once

#include <cstdint>
#include <functional>

#include "core/Geometry.h"
#include "core/RefPtr.h"

namespace engine {

class ActionManager;
class Node;
class Renderer;
class Scene;
class Scheduler;

// Runs the scenes and the frame loop. The window size in points is the frame size; the content
// scale factor only divides the pixel sizes of images and the point sizes of fonts.
class Director {
public:
    static Director* getInstance();

    Size getWinSize() const { return frameSize_; }
    void setFrameSize(const Size& pixels) { frameSize_ = pixels; }
    Size getFrameSize() const { return frameSize_; }
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // Both take effect at the next frame (or setNextScene): the new scene enters, the old one
    // exits and is cleaned up, unless the new one is a transition (see Scene::isTransition).
    // The running scene and a pending one start leaving at once (Scene::isLeaving).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Makes the pending scene the running one now. An incoming scene that is running already
    // (a transition entered it) only gets onEnterTransitionDidFinish.
    void setNextScene();
    Scene* getRunningScene() const { return running_; }
    // How many times a scene that is not a transition has become the running one.
    uint64_t getSceneChanges() const { return sceneChanges_; }
    Scene* getNextScene() const { return next_; }

    // Paused: actions and scheduled calls stand still, the scene is still visited and drawn.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Asks the host loop to stop.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // The overlay node, visited after the running scene every frame; it is entered when set and
    // exits when replaced.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return overlay_; }

    // One frame: main-thread tasks, scheduler (actions included), pending scene switch, visit of
    // the running scene and of the overlay, autorelease pool.
    void mainLoop(float dt);

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // Game time in seconds: the sum of the scaled frame times while not paused.
    double getTotalTime() const { return totalTime_; }
    uint64_t getFrameCount() const { return frameCount_; }

    // Sees every runWithScene ("run") and replaceScene ("replace") call with its scene (the
    // desktop host's trace). Empty: none.
    using SceneObserver = std::function<void(const char* op, Scene* scene)>;
    void setSceneObserver(SceneObserver observer) { sceneObserver_ = std::move(observer); }

    // For tests: drops scenes and overlay, every scheduled call and action, and the clock.
    void reset();

private:
    Director();
    void registerActionManager();
    // In the singleton registry, as its newest entry.
    void registerForReset();
    void putNext(Scene* scene);

    Size frameSize_{768, 1024};
    float contentScaleFactor_ = 1.0f;
    double animationInterval_ = 1.0 / 60;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    RefPtr<Node> overlay_;
    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    Renderer* renderer_ = nullptr;
    bool paused_ = false;
    bool ended_ = false;
    double totalTime_ = 0;
    uint64_t frameCount_ = 0;
    uint64_t sceneChanges_ = 0;
    SceneObserver sceneObserver_;
};

} // namespace engine
