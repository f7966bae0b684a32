#pragma once

#include "core/RefPtr.h"
#include "core/Scene.h"

namespace engine {

// A scene that shows the change from the running scene to `incoming` over `duration` seconds.
// The director hands it the outgoing scene. When it starts, touch and key input go off, the
// outgoing scene hears onExitTransitionDidStart and the incoming one enters (its timers count from
// here). When it ends, the outgoing scene exits and is cleaned up and, if the transition is still
// the running scene with no newer change pending, the incoming scene replaces it (it then hears
// onEnterTransitionDidFinish). A transition that a newer one replaced ends without replacing
// anything; its incoming scene exits with it. Input comes back when no transition is entered.
class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* incoming);

    bool isTransition() const override { return true; }
    void adoptOutgoingScene(Scene* outgoing) override;
    // Replaced itself (not at its own end, which hands over the incoming scene): both the scenes
    // it shows leave too.
    void startLeaving(Scene* replacement) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer* renderer) override;

    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    Scene* transitionInScene() const override { return in_; }
    float transitionDuration() const override { return duration_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const { return finished_; }

protected:
    TransitionScene() = default;
    // Sets the scenes' attributes for progress t; the base shows both untouched.
    virtual void applyProgress(float t);
    // Drawn over the scenes.
    virtual void drawOverlay(Renderer& renderer, float t);
    // Puts back what applyProgress changed.
    virtual void restoreScenes();

private:
    void finish();

    RefPtr<Scene> in_, out_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
    bool handedOver_ = false; // the incoming scene was passed on to the director
};

} // namespace engine
