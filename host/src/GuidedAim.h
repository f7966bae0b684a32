#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "EngineControl.h"
#include "Script.h"

namespace host {

// Where the guided monkey's touches go: a node picked by weight among those on screen, so that a
// run gets through a scene's work instead of bouncing off it.
// - Fresh first: a node not yet touched in this visit of its scene weighs most, less with every
//   touch; one the run has never touched weighs double.
// - Tools are for dragging: a drag's start weighs them far above items (a tap, the same).
// - Ways back weigh less: scenes are ranked in the order the run first reaches them, and an item
//   whose tap led to a scene reached earlier weighs less each time it does (and less again while
//   the scene shows tools, its work unfinished). An item that leads on keeps its weight.
// - A drag's end goes to any node but those spanning most of the screen, which say nothing about
//   where to go.
// - The back key: seldom while the scene shows tools (a held back key taps instead).
class GuidedAim {
public:
    enum class Use { Tap, DragStart, DragEnd };

    // The point for a guided target; avoided names never. False when nothing qualifies (the
    // target's own point stands).
    bool aim(const Target& target, const std::vector<NodeTarget>& targets, Use use,
             const std::vector<std::string>& avoid, float& x, float& y) const;
    // The weight of a candidate among `targets` (0: never picked).
    float weight(const NodeTarget& node, Use use, bool busy, float largeArea) const;

    // The next input finds `scene` running. Call before aiming.
    void sawScene(const std::string& scene);
    // A touch began on `node` (an item or a tool) of the current scene.
    void began(const NodeTarget& node);

    // Times the item's taps led from the current scene to a scene the run had reached before it;
    // 1 when they never did but an item of that name did so on another scene.
    int waysBack(const std::string& name) const;
    // Touches that began on `name` in this visit of the current scene.
    int touchesThisVisit(const std::string& name) const;
    // Whether `targets` show a tool: the scene has work under way.
    static bool busy(const std::vector<NodeTarget>& targets);
    // Whether a guided back key is pressed (its pick decides) while the scene is busy or not.
    static bool pressesBack(const Target& backKey, bool busy);

private:
    std::string key(const std::string& name) const { return scene_ + "/" + name; }

    std::map<std::string, int> ranks_;    // scenes in the order the run first reached them
    std::map<std::string, int> waysBack_; // by "scene/name"
    std::set<std::string> waysBackByName_;
    std::set<std::string> touchedInRun_; // "scene/name"
    std::map<std::string, int> visit_;   // touches by name in this visit
    std::string scene_, lastItem_;
};

} // namespace host
