#include "ScriptPlayer.h"

#include <algorithm>
#include <cstdio>

namespace host {

ScriptPlayer::ScriptPlayer(Script script, EngineControl& engine, std::string outputDir)
    : script_(std::move(script)), engine_(engine), outputDir_(std::move(outputDir)) {}

bool ScriptPlayer::done() const {
    return quit_ || (next_ >= script_.commands.size() && !gesture_.active);
}

ScriptPlayer::Status ScriptPlayer::fail(int line, const std::string& why) {
    error_ = "script line " + std::to_string(line) + ": " + why;
    return Status::Failed;
}

bool ScriptPlayer::isOutput(const ScriptCommand& c) const {
    return c.kind == CommandKind::Shot || c.kind == CommandKind::Dump ||
           c.kind == CommandKind::Quit;
}

std::string ScriptPlayer::outputPath(const std::string& file) const {
    // The parser keeps names relative and free of '..': they stay inside the output folder.
    if (outputDir_.empty()) return file;
    return outputDir_ + "/" + file;
}

bool ScriptPlayer::resolve(const Target& target, float& x, float& y, int line) {
    if (!target.byName) {
        x = target.x;
        y = target.y;
        return true;
    }
    if (engine_.findNode(target.name, x, y)) return true;
    fail(line, "no visible node named '" + target.name + "'");
    return false;
}

bool ScriptPlayer::startsOnAvoidedNode(float x, float y) {
    for (const std::string& name : script_.avoid) {
        float box[4];
        if (engine_.findNodeBox(name, box) && x >= box[0] && x <= box[0] + box[2] && y >= box[1] &&
            y <= box[1] + box[3])
            return true;
    }
    return false;
}

void ScriptPlayer::advanceGesture(double now) {
    if (!gesture_.active) return;
    if (gesture_.upNextFrame) {
        engine_.touch(EngineControl::Up, 0, gesture_.x1, gesture_.y1);
        gesture_.active = false;
        return;
    }
    const double f = gesture_.seconds > 0 ? (now - gesture_.start) / gesture_.seconds : 1.0;
    const float k = static_cast<float>(std::clamp(f, 0.0, 1.0));
    const float x = gesture_.x0 + (gesture_.x1 - gesture_.x0) * k;
    const float y = gesture_.y0 + (gesture_.y1 - gesture_.y0) * k;
    engine_.touch(EngineControl::Move, 0, x, y);
    if (k >= 1.0f) {
        engine_.touch(EngineControl::Up, 0, x, y);
        gesture_.active = false;
    }
}

bool ScriptPlayer::runInput(const ScriptCommand& c, double now) {
    float x = 0, y = 0;
    switch (c.kind) {
    case CommandKind::Tap:
    case CommandKind::Drag: {
        if (!resolve(c.target, x, y, c.line)) return false;
        if (!c.target.byName && startsOnAvoidedNode(x, y)) {
            ++skipped_;
            return true;
        }
        float x1 = x, y1 = y;
        if (c.kind == CommandKind::Drag && !resolve(c.to, x1, y1, c.line)) return false;
        engine_.touch(EngineControl::Down, 0, x, y);
        gesture_ = {true, c.kind == CommandKind::Tap, x, y, x1, y1, now, c.seconds};
        return true;
    }
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up: {
        if (!resolve(c.target, x, y, c.line)) return false;
        const auto phase = c.kind == CommandKind::Down   ? EngineControl::Down
                           : c.kind == CommandKind::Move ? EngineControl::Move
                                                         : EngineControl::Up;
        engine_.touch(phase, 0, x, y);
        return true;
    }
    case CommandKind::KeyBack:
        engine_.backKey();
        return true;
    case CommandKind::KeyMenu:
        engine_.menuKey();
        return true;
    default:
        return true;
    }
}

ScriptPlayer::WaitResult ScriptPlayer::runWait(const ScriptCommand& c, double now) {
    float x = 0, y = 0;
    if (engine_.findNode(c.target.name, x, y)) {
        // The lines after it count from the moment the node showed up.
        const double late = now - c.time;
        for (size_t i = next_ + 1; i < script_.commands.size(); ++i)
            script_.commands[i].time += late;
        return WaitResult::Matched;
    }
    if (now - c.time < c.seconds - 1e-9) return WaitResult::Holding;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", c.seconds);
    fail(c.line, "wait: no visible node named '" + c.target.name + "' within " + seconds + " s");
    return WaitResult::Failed;
}

ScriptPlayer::Status ScriptPlayer::beforeStep(double now) {
    if (quit_) return Status::Finished;
    // A gesture under way moves on first.
    advanceGesture(now);
    while (next_ < script_.commands.size() && script_.commands[next_].time <= now + 1e-9) {
        const ScriptCommand& c = script_.commands[next_];
        if (isOutput(c)) break;
        if (gesture_.active) break; // the next input waits until the finger is up
        if (c.kind == CommandKind::Wait) {
            const WaitResult result = runWait(c, now);
            if (result == WaitResult::Failed) return Status::Failed;
            if (result == WaitResult::Holding) break;
        } else if (!runInput(c, now)) {
            return Status::Failed;
        }
        ++next_;
    }
    return Status::Running;
}

ScriptPlayer::Status ScriptPlayer::afterStep(double now) {
    while (next_ < script_.commands.size() && script_.commands[next_].time <= now + 1e-9 &&
           isOutput(script_.commands[next_])) {
        const ScriptCommand& c = script_.commands[next_++];
        if (c.kind == CommandKind::Quit) {
            quit_ = true;
            return Status::Finished;
        }
        const std::string path = outputPath(c.file);
        const bool ok = c.kind == CommandKind::Shot ? engine_.screenshot(path) : engine_.dump(path);
        if (!ok) return fail(c.line, "could not write " + path);
    }
    return done() ? Status::Finished : Status::Running;
}

} // namespace host
