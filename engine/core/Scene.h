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

    // Leaving: the director has been asked to put another scene in this one's place (a
    // transition to it has been started, or it was replaced outright). It stays true: a scene
    // that has started to leave never comes back. Its menus take no taps from then on, and its
    // scheduled work can ask and do nothing.
    bool isLeaving() const { return leaving_; }
    // Called by the director for the running and the pending scene when `replacement` is to
    // take their place; the scene itself being the replacement leaves nothing. Transitions pass
    // it on to the scenes they show.
    virtual void startLeaving(Scene* replacement);
    // The scene the node is in (itself when it is a scene), or null when it is in none.
    static Scene* of(const Node* node);

private:
    bool leaving_ = false;
};

} // namespace engine
