#pragma once

#include "core/RefPtr.h"
#include "core/Scene.h"

namespace engine {

// A scene that shows the change from the running scene to `incoming` over `duration` seconds.
// The director hands it the outgoing scene. When it starts, touch input goes off, the outgoing
// scene hears onExitTransitionDidStart and the incoming one enters (its timers count from
// here). When it ends, the outgoing scene exits and is cleaned up, input comes back and the
// incoming scene replaces the transition (it then hears onEnterTransitionDidFinish).
class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* incoming);

    bool isTransition() const override { return true; }
    void adoptOutgoingScene(Scene* outgoing) override;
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
};

} // namespace engine
