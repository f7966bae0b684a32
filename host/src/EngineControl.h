#pragma once

#include <string>
#include <vector>

namespace host {

// A node a finger could aim at (engineHost_touchTargets): world box, kind, name.
struct NodeTarget {
    enum Kind { Item = 0, Tool = 1, Other = 2 };
    float x = 0, y = 0, width = 0, height = 0;
    Kind kind = Other;
    std::string name;
    bool contains(float px, float py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
};

// What the script player and the monkey drive: the engine behind the game library.
class EngineControl {
public:
    enum Phase { Down = 0, Move = 1, Up = 2, Cancel = 3 };
    virtual ~EngineControl() = default;
    virtual void touch(Phase phase, int id, float x, float y) = 0;
    virtual void backKey() = 0;
    virtual void menuKey() = 0;
    // The app goes to the background and comes back (the activity's onPause, onResume).
    virtual void pause() = 0;
    virtual void resume() = 0;
    // The GL context is lost and a new surface made, as on a phone back from the background.
    virtual void loseSurface() = 0;
    virtual bool screenshot(const std::string& path) = 0;
    virtual bool dump(const std::string& path) = 0;
    virtual bool findNode(const std::string& name, float& x, float& y) = 0;
    // World box of the same node: x, y (bottom left), width, height.
    virtual bool findNodeBox(const std::string& name, float box[4]) = 0;
    // The running scene's targets in drawing order, and the screens showing (main layer first).
    virtual std::vector<NodeTarget> touchTargets() = 0;
    virtual std::vector<std::string> screens() = 0;
    // The running scene's main layer type (looking through a transition).
    virtual std::string sceneName() = 0;
};

} // namespace host
