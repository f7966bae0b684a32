/*
 * Plays the change between two scenes as a scene of its own. onEnter turns input off and enters
 * the incoming scene, update turns elapsed time into progress, and finish retires the outgoing
 * scene and passes the incoming one to the director. onExit does whatever finish did not get to,
 * so a transition cut short also lets go of its scenes. initWithDuration must have succeeded
 * before onEnter, which uses the incoming scene unchecked.
 */
#include "nodes/TransitionScene.h"

#include <algorithm>

#include "core/Director.h"
#include "core/Log.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"

namespace engine {
namespace {

// Transitions entered and not yet exited: one replacing another overlaps it for a while.
int transitionsEntered = 0;

void setInput(bool on) {
    TouchDispatcher::getInstance()->setDispatchEvents(on);
    KeypadDispatcher::getInstance()->setDispatchEvents(on);
}

} // namespace

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!Scene::init()) return false;
    if (!incoming) {
        log("TransitionScene: no incoming scene");
        return false;
    }
    duration_ = std::max(0.0f, duration);
    in_ = incoming;
    return true;
}

void TransitionScene::adoptOutgoingScene(Scene* outgoing) {
    // A scene that is also the incoming one is not held as outgoing, or finish would exit and
    // clean up the scene it hands over.
    out_ = outgoing == in_.get() ? nullptr : outgoing;
}

void TransitionScene::startLeaving(Scene* replacement) {
    Scene::startLeaving(replacement);
    if (out_) out_->startLeaving(replacement);
    if (in_) in_->startLeaving(replacement);
}

float TransitionScene::getProgress() const {
    if (finished_) return 1;
    // With a duration of 2 and 0.5 elapsed this gives 0.25. A zero duration gives 1, so the first
    // update ends the transition.
    return duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    ++transitionsEntered;
    setInput(false);
    if (out_ && out_->isRunning()) out_->onExitTransitionDidStart();
    // The incoming scene may be running already; entering it again would unbalance its onEnter and
    // onExit.
    if (!in_->isRunning()) in_->onEnter();
    applyProgress(0);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    const float t = getProgress();
    applyProgress(t);
    if (t >= 1) finish();
}

void TransitionScene::finish() {
    finished_ = true;
    unscheduleUpdate();
    restoreScenes();
    // The local reference keeps the scene alive while out_ is already empty, so nothing reached
    // from its onExit can make this transition exit it twice.
    if (RefPtr<Scene> outgoing = out_) {
        out_.reset();
        outgoing->onExit();
        outgoing->cleanup();
    }
    Director* director = Director::getInstance();
    if (director->getRunningScene() == this && !director->getNextScene()) {
        // Set before the director is called, because onExit reads it to leave the incoming scene
        // entered.
        handedOver_ = true;
        director->replaceScene(in_);
    }
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (!finished_) {
        finished_ = true;
        restoreScenes();
    }
    // Replaced before the end, replaced by a newer change or the director was reset: neither
    // scene may stay entered, unless the incoming one goes on as the running scene.
    if (RefPtr<Scene> outgoing = out_) {
        out_.reset();
        exitAndCleanup(outgoing);
    }
    if (in_ && !handedOver_ && in_ != Director::getInstance()->getNextScene()) exitAndCleanup(in_);
    // If a second transition enters before the first exits, the count goes 1, 2, 1 and input stays
    // off until the second exits too.
    if (--transitionsEntered <= 0) {
        transitionsEntered = 0;
        setInput(true);
    }
}

void TransitionScene::visit(Renderer* renderer) {
    if (!isVisible()) return;
    if (out_ && !finished_) out_->visit(renderer);
    if (in_) in_->visit(renderer);
    Scene::visit(renderer); // nodes added to the running scene meanwhile (an overlay banner)
    if (renderer && !finished_) drawOverlay(*renderer, getProgress());
}

void TransitionScene::applyProgress(float) {}

void TransitionScene::drawOverlay(Renderer&, float) {}

void TransitionScene::restoreScenes() {}

} // namespace engine
