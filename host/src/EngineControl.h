#pragma once

#include <string>

namespace host {

// What the script player and the monkey drive: the engine behind the game library.
class EngineControl {
public:
    enum Phase { Down = 0, Move = 1, Up = 2, Cancel = 3 };
    virtual ~EngineControl() = default;
    virtual void touch(Phase phase, int id, float x, float y) = 0;
    virtual void backKey() = 0;
    virtual void menuKey() = 0;
    virtual bool screenshot(const std::string& path) = 0;
    virtual bool dump(const std::string& path) = 0;
    virtual bool findNode(const std::string& name, float& x, float& y) = 0;
    // World box of the same node: x, y (bottom left), width, height.
    virtual bool findNodeBox(const std::string& name, float box[4]) = 0;
};

} // namespace host
