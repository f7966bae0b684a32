/*
 * Turns the calls a driver makes on EngineControl into text lines prefixed with the current frame
 * number, so a test can compare a whole run as a list of strings. Nothing here advances frame: the
 * test sets it before the driver's calls, and both the prefixes and findNode's answer for "late"
 * depend on it. Questions about nodes and scenes are answered from fixed values or from targets,
 * and leave no event.
 */
#pragma once

#include <string>
#include <vector>

#include "EngineControl.h"

namespace host {

// Records what a driver (the script player, the window) does to the engine, frame by frame.
class FakeEngine : public EngineControl {
public:
    // The phase indexes names directly, so its values must run from 0 to 3 in that order. At frame
    // 3, finger 1 going down at 10.7,20 gives "3: down 1 10,20", as point() cuts off fractions.
    void touch(Phase phase, int id, float x, float y) override {
        static const char* names[] = {"down", "move", "up", "cancel"};
        record(std::string(names[phase]) + " " + std::to_string(id) + " " + point(x, y));
    }
    void backKey() override { record("back"); }
    void menuKey() override { record("menu"); }
    void loseSurface() override { record("lose-surface"); }
    void pause() override { record("pause"); }
    void resume() override { record("resume"); }
    // A path containing "fail" is still recorded, but reported as not written.
    bool screenshot(const std::string& path) override {
        record("shot " + path);
        return path.find("fail") == std::string::npos;
    }
    bool dump(const std::string& path) override {
        record("dump " + path);
        return true;
    }
    bool findNode(const std::string& name, float& x, float& y) override {
        // "late" shows from frame 7 on, at the same place as "button".
        if (name != "button" && !(name == "late" && frame >= 7)) return false;
        x = 10;
        y = 20;
        return true;
    }
    // "button" covers 0..20 x 10..30 around its centre.
    bool findNodeBox(const std::string& name, float box[4]) override {
        if (name != "button") return false;
        box[0] = 0;
        box[1] = 10;
        box[2] = 20;
        box[3] = 20;
        return true;
    }

    std::vector<NodeTarget> touchTargets() override { return targets; }
    std::vector<std::string> screens() override { return {"FakeScene"}; }
    std::string sceneName() override { return "FakeScene"; }

    static std::string point(float x, float y) {
        return std::to_string(int(x)) + "," + std::to_string(int(y));
    }
    void record(const std::string& event) {
        events.push_back(std::to_string(frame) + ": " + event);
    }

    int frame = 0;
    std::vector<std::string> events;
    std::vector<NodeTarget> targets;
};

} // namespace host
