#pragma once

#include <map>
#include <string>
#include <vector>

#include "EngineControl.h"
#include "Script.h"

namespace host {

// Where the guided monkey's touches go: a node picked by weight among those on screen. Tools
// weigh most. An item whose tap led off the scene it was on weighs less each time it does, so a
// run gets deep into a scene instead of bouncing off its home button, and still presses it now
// and then.
class GuidedAim {
public:
    // The point for a guided target: starts pick items and tools, a drag's end (`anyKind`) any
    // node; avoided names never. False when nothing qualifies (the target's own point stands).
    bool aim(const Target& target, const std::vector<NodeTarget>& targets, bool anyKind,
             const std::vector<std::string>& avoid, const std::string& scene, float& x,
             float& y) const;
    // A touch began on the item `name` while `scene` ran.
    void began(const std::string& name, const std::string& scene);
    // The next input finds `scene` running.
    void sawScene(const std::string& scene);

    // Times the item's taps led off its scene.
    int leaves(const std::string& scene, const std::string& name) const;

private:
    std::map<std::string, int> leaves_; // by "scene/name"
    std::string lastItem_, lastScene_;
};

} // namespace host
