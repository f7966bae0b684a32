#pragma once

#include <string>

#include "EngineControl.h"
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

    const std::string& error() const { return error_; }
    // True once every command ran and no gesture is under way.
    bool done() const;
    // Commands started so far, of all of them.
    size_t commandsRun() const { return next_; }
    size_t commandCount() const { return script_.commands.size(); }
    // Taps and drags left out because they began on an avoided node.
    size_t skippedCount() const { return skipped_; }

private:
    struct Gesture {
        bool active = false;
        bool upNextFrame = false; // a tap: the finger lifts on the following frame
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        double start = 0, seconds = 0;
    };

    bool resolve(const Target& target, float& x, float& y, int line);
    bool startsOnAvoidedNode(float x, float y);
    bool runInput(const ScriptCommand& c, double now);
    enum class WaitResult { Matched, Holding, Failed };
    // A wait: holds the script until its node is visible, for at most its seconds.
    WaitResult runWait(const ScriptCommand& c, double now);
    bool isOutput(const ScriptCommand& c) const;
    void advanceGesture(double now);
    std::string outputPath(const std::string& file) const;
    Status fail(int line, const std::string& why);

    Script script_;
    EngineControl& engine_;
    std::string outputDir_;
    size_t next_ = 0;
    size_t skipped_ = 0;
    Gesture gesture_;
    bool quit_ = false;
    std::string error_;
};

} // namespace host
