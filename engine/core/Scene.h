#pragma once

#include "core/Node.h"

namespace engine {

// The root of a screen: window-sized, positioned by its origin (anchor ignored for position).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // Transition scenes answer true. The director then hands them the scene they replace (see
    // adoptOutgoingScene) instead of exiting and cleaning it up itself.
    virtual bool isTransition() const { return false; }
    // Called by the director on a transition scene as it becomes the running scene, before its
    // onEnter, with the scene it replaces (may be null). From then on the transition owns that
    // scene's exit (onExitTransitionDidStart, onExit) and clean-up; retain it to keep it.
    virtual void adoptOutgoingScene(Scene* outgoing);
    // Transitions: the scene they lead to and their length in seconds (traces and dumps).
    virtual Scene* transitionInScene() const { return nullptr; }
    virtual float transitionDuration() const { return 0; }
};

} // namespace engine
