/*
 * Drives the frame loop and the change from one scene to the next. runWithScene and replaceScene
 * only store the new scene in next_ and tell the old ones that they are leaving; mainLoop makes
 * the switch through setNextScene, after the scheduler and before the visit, so the same frame
 * already shows the new scene. Actions have no step of their own, because the action manager runs
 * as one of the scheduler's updates.
 */
#include "core/Director.h"

#include "core/ActionManager.h"
#include "core/AutoreleasePool.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "core/Singletons.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during process exit still reach the scheduler.
    static Director* director = [] {
        auto* made = new Director();
        made->registerForReset();
        return made;
    }();
    return director;
}

Director::Director() {
    scheduler_ = autoreleased(new Scheduler());
    actionManager_ = autoreleased(new ActionManager());
    registerActionManager();
}

void Director::registerActionManager() {
    ActionManager* actions = actionManager_;
    scheduler_->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions,
                               kPrioritySystem, false);
}

void Director::setContentScaleFactor(float factor) {
    if (factor <= 0) {
        log("Director: ignoring content scale factor %f", static_cast<double>(factor));
        return;
    }
    contentScaleFactor_ = factor;
}

void Director::runWithScene(Scene* scene) {
    if (running_) log("Director::runWithScene: a scene runs already; replacing it");
    if (!scene) return;
    putNext(scene);
    if (sceneObserver_) sceneObserver_("run", scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    putNext(scene);
    if (sceneObserver_) sceneObserver_("replace", scene);
}

void Director::registerForReset() {
    registerSingleton(
        "Director", [] { getInstance()->reset(); }, SingletonReset::Keeps);
}

void Director::putNext(Scene* scene) {
    // A scene may reach anything made before it while it exits, so the scenes go first.
    registerForReset();
    // Whatever runs, and whatever was to come, gives way from this moment: in the same frame a
    // second tap or a timer of the old scene must already see it leaving.
    if (running_) running_->startLeaving(scene);
    // A pending scene that is replaced here was never made the running one, so setNextScene will
    // not exit it.
    if (next_) next_->startLeaving(scene);
    next_ = scene;
}

void Director::setNextScene() {
    if (!next_) return;
    // The local references keep both scenes alive through the callbacks below. next_ is cleared
    // before those run, so a replaceScene made from onEnter or onExit stays pending for the next
    // switch.
    RefPtr<Scene> incoming = next_;
    RefPtr<Scene> outgoing = running_;
    next_.reset();
    if (outgoing && outgoing != incoming) {
        if (incoming->isTransition()) {
            // The outgoing scene is handed over without being exited or cleaned up here.
            incoming->adoptOutgoingScene(outgoing);
        } else {
            exitAndCleanup(outgoing);
        }
    } else if (incoming->isTransition()) {
        incoming->adoptOutgoingScene(nullptr);
    }
    running_ = incoming;
    if (!incoming->isTransition()) ++sceneChanges_;
    if (!incoming->isRunning()) {
        incoming->onEnter();
    }
    incoming->onEnterTransitionDidFinish();
}

void Director::setNotificationNode(Node* node) {
    if (node == overlay_) return;
    RefPtr<Node> old = overlay_;
    overlay_ = node;
    // The old overlay exits without cleanup, so its scheduled calls and actions are only paused
    // and can resume if it is set again.
    if (old && old->isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    if (node && !node->isRunning()) {
        node->onEnter();
        node->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt) {
    MainThreadQueue::instance().drain();
    if (!paused_) {
        scheduler_->update(dt);
        // For example, a dt of 0.02 at time scale 0.5 adds 0.01.
        totalTime_ += static_cast<double>(dt) * scheduler_->getTimeScale();
    }
    if (next_) setNextScene();
    // Hold both during the visit: a callback may replace the scene or the overlay.
    RefPtr<Scene> scene = running_;
    RefPtr<Node> overlay = overlay_;
    if (scene) scene->visit(renderer_);
    if (overlay) overlay->visit(renderer_);
    // Dropped before the drain, so that the pool's release can be the last one and free a replaced
    // scene in this frame.
    scene.reset();
    overlay.reset();
    AutoreleasePool::instance().drain();
    ++frameCount_;
}

void Director::reset() {
    next_.reset();
    if (RefPtr<Scene> scene = running_) {
        // Cleared first, so exit callbacks find no running scene.
        running_.reset();
        exitAndCleanup(scene);
    }
    if (RefPtr<Node> overlay = overlay_) {
        overlay_.reset();
        exitAndCleanup(overlay);
    }
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    scheduler_->setTimeScale(1.0f);
    // unscheduleAll has also removed the action manager's own update; without this line no action
    // would advance after a reset.
    registerActionManager();
    paused_ = false;
    ended_ = false;
    totalTime_ = 0;
    frameCount_ = 0;
    AutoreleasePool::instance().drain();
}

} // namespace engine
