#pragma once

#include <string>

#include <vector>

#include "Coverage.h"
#include "EngineControl.h"
#include "GuidedAim.h"
#include "RunRecord.h"
#include "Script.h"

namespace host {

// Plays a parsed script against the engine, frame by frame. Input commands run before the frame
// of their time is stepped; shots, dumps and quit run after it, so they see that frame.
class ScriptPlayer {
public:
    enum class Status { Running, Finished, Failed };

    ScriptPlayer(Script script, EngineControl& engine, std::string outputDir);

    // Before stepping the frame that starts at game time `now`.
    Status beforeStep(double now);
    // After that frame was stepped and drawn.
    Status afterStep(double now);

    // After beforeStep: whether a shot runs after the frame that starts at `now`, so it must be
    // drawn.
    bool shotAfterStep(double now) const;

    const std::string& error() const { return error_; }
    // True once every command ran and no gesture is under way.
    bool done() const;
    // Commands started so far, of all of them.
    size_t commandsRun() const { return next_; }
    size_t commandCount() const { return script_.commands.size(); }
    // Taps and drags left out because they began on an avoided node.
    size_t skippedCount() const { return skipped_; }
    // Touches by point cancelled because they would have lifted on an avoided node.
    size_t cancelledCount() const { return cancelled_; }
    // The script has paused the app and not resumed it: the host steps no frames meanwhile.
    bool paused() const { return paused_; }
    // Guided back keys that tapped instead.
    size_t heldBackCount() const { return heldBack_; }
    // Screens seen at input commands and nodes that taps and drags began on.
    Coverage& coverage() { return coverage_; }
    // The shots and dumps written so far, in order, each file at its last take; their lines are
    // named after `scriptName`.
    const std::vector<RunRecord::Output>& outputs() const { return outputs_; }
    void setScriptName(std::string scriptName) { scriptName_ = std::move(scriptName); }

private:
    // A tap or drag under way, on its finger.
    struct Gesture {
        bool active = false;
        bool upNextFrame = false; // a tap: the finger lifts on the following frame
        bool byPoint = false;     // began at a point, not on a named node
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        double start = 0, seconds = 0;
        float rubRadius = 0;
    };

    // A guided target picks among `targets` for its use (a tap, a drag's start or its end).
    bool resolve(const Target& target, const std::vector<NodeTarget>& targets, GuidedAim::Use use,
                 float& x, float& y, int line);
    bool startsOnAvoidedNode(float x, float y);
    // Whether command i runs at or before `now`.
    bool due(size_t i, double now) const;
    bool runInput(const ScriptCommand& c, double now);
    enum class WaitResult { Matched, Holding, Failed };
    // A wait: holds the script until its node is visible, for at most its seconds.
    WaitResult runWait(const ScriptCommand& c, double now);
    bool isOutput(const ScriptCommand& c) const;
    // Moves each finger's gesture on.
    void advanceGestures(double now);
    void advanceGesture(int finger, double now);
    // Ends the finger's gesture touch at (x, y).
    void lift(int finger, float x, float y);
    // Whether command c must wait for a finger still on its way: a touch for its own finger's
    // gesture, anything else for every gesture.
    bool waitsForGesture(const ScriptCommand& c) const;
    bool anyGesture() const;
    // Sends a touch and follows which fingers are down; false (the script fails) for a finger
    // put down twice.
    bool touch(EngineControl::Phase phase, const ScriptCommand& c, float x, float y);
    std::string outputPath(const std::string& file) const;
    Status fail(int line, const std::string& why);

    Script script_;
    EngineControl& engine_;
    std::string outputDir_;
    size_t next_ = 0;
    // Added to the times of the commands not yet run: waits that held the script, tool drags
    // longer than planned.
    double delay_ = 0;
    size_t skipped_ = 0;
    size_t cancelled_ = 0;
    size_t heldBack_ = 0;
    Gesture gestures_[kFingers];
    bool fingerDown_[kFingers] = {};
    bool paused_ = false; // the script sent the app to the background
    Coverage coverage_;
    GuidedAim aim_;
    bool quit_ = false;
    std::string error_;
    std::vector<RunRecord::Output> outputs_;
    std::string scriptName_ = "script";
};

} // namespace host
