/*
 * Runs a script in step with the host's frame loop: beforeStep moves gestures on and sends due
 * input, the host steps the frame, and afterStep writes due shots and dumps or quits. Both halves
 * consume the same list through next_, so commands run strictly in list order and one that cannot
 * run yet holds those behind it. A tap or drag sends its down touch at once and leaves a Gesture
 * on its finger, which later frames move and lift. delay_ shifts the commands still to come when a
 * wait or a tool drag takes longer than written.
 */
#include "ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {
namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

ScriptPlayer::ScriptPlayer(Script script, EngineControl& engine, std::string outputDir)
    : script_(std::move(script)), engine_(engine), outputDir_(std::move(outputDir)) {}

// A finger put down by a plain down command and never lifted does not keep the script going; only
// taps and drags leave a gesture.
bool ScriptPlayer::done() const {
    return quit_ || (next_ >= script_.commands.size() && !anyGesture());
}

// Returns Failed so a Status caller can return it directly; the bool helpers ignore it and return
// false themselves.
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

bool ScriptPlayer::resolve(const Target& target, const std::vector<NodeTarget>& targets,
                           GuidedAim::Use use, float& x, float& y, int line) {
    // x and y are set to the target's own point first, so that point stands when the aim finds
    // nothing to pick.
    if (target.guided) {
        x = target.x;
        y = target.y;
        aim_.aim(target, targets, use, script_.avoid, x, y);
        return true;
    }
    if (!target.byName) {
        x = target.x;
        y = target.y;
        return true;
    }
    if (engine_.findNode(target.name, x, y)) return true;
    fail(line, "no visible node named '" + target.name + "'");
    return false;
}

// The small tolerance keeps a frame time that rounding left a hair under the command's time from
// pushing the command to the next frame.
bool ScriptPlayer::due(size_t i, double now) const {
    return i < script_.commands.size() && script_.commands[i].time + delay_ <= now + 1e-9;
}

// The box is left, bottom, width, height, with its edges counted as inside. A name with no box
// found is passed over.
bool ScriptPlayer::startsOnAvoidedNode(float x, float y) {
    for (const std::string& name : script_.avoid) {
        float box[4];
        if (engine_.findNodeBox(name, box) && x >= box[0] && x <= box[0] + box[2] && y >= box[1] &&
            y <= box[1] + box[3])
            return true;
    }
    return false;
}

bool ScriptPlayer::anyGesture() const {
    for (const Gesture& g : gestures_)
        if (g.active) return true;
    return false;
}

bool ScriptPlayer::waitsForGesture(const ScriptCommand& c) const {
    switch (c.kind) {
    case CommandKind::Tap:
    case CommandKind::Drag:
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
    case CommandKind::Cancel:
        return gestures_[c.finger].active;
    default:
        return anyGesture();
    }
}

// Follows only what goes through here; lift sends its own touch and clears fingerDown_ itself. The
// check comes before anything is sent, so a refused down never reaches the engine.
bool ScriptPlayer::touch(EngineControl::Phase phase, const ScriptCommand& c, float x, float y) {
    bool& down = fingerDown_[c.finger];
    if (phase == EngineControl::Down && down) {
        fail(c.line, "finger " + std::to_string(c.finger) + " is already down");
        return false;
    }
    if (phase == EngineControl::Down) down = true;
    if (phase == EngineControl::Up || phase == EngineControl::Cancel) down = false;
    engine_.touch(phase, c.finger, x, y);
    return true;
}

void ScriptPlayer::lift(int finger, float x, float y) {
    // A menu activates the item the finger ends on, so a touch by point that would lift on an
    // avoided node (a drag from the exit dialog's no onto its yes) is cancelled instead.
    const bool avoided = gestures_[finger].byPoint && startsOnAvoidedNode(x, y);
    engine_.touch(avoided ? EngineControl::Cancel : EngineControl::Up, finger, x, y);
    fingerDown_[finger] = false;
    if (avoided) ++cancelled_;
}

void ScriptPlayer::advanceGestures(double now) {
    for (int finger = 0; finger < kFingers; ++finger)
        advanceGesture(finger, now);
}

void ScriptPlayer::advanceGesture(int finger, double now) {
    Gesture& gesture = gestures_[finger];
    if (!gesture.active) return;
    // The down touch went out before the previous frame was stepped, so the engine has seen one
    // whole frame with the finger down before this lift.
    if (gesture.upNextFrame) {
        lift(finger, gesture.x1, gesture.y1);
        gesture.active = false;
        return;
    }
    // A duration of zero counts as complete, which avoids the division and ends the drag on its
    // first advance. A 0.5 s drag begun at 2.0 gives 0.5 at 2.25, halfway along.
    const double f = gesture.seconds > 0 ? (now - gesture.start) / gesture.seconds : 1.0;
    const float k = static_cast<float>(std::clamp(f, 0.0, 1.0));
    float x = 0, y = 0;
    if (gesture.rubRadius > 0 && k < 1.0f) {
        // A rub: to the end in the first third, then scrubs to and fro round it, across twice
        // a second and up and down one and a half times (a figure that fills the square of the
        // radius round the end every two seconds).
        const float reach = std::min(1.0f, 3 * k);
        // Stays 0 during the first third, so the approach is a straight line. For a 3 s drag begun
        // at 0, scrub is a quarter of pi at 1.125 s, and the sine for x is then 1: the finger is a
        // full radius to the right of the end.
        const double scrub = 2 * kPi * std::max(0.0, now - gesture.start - gesture.seconds / 3);
        x = gesture.x0 + (gesture.x1 - gesture.x0) * reach +
            gesture.rubRadius * static_cast<float>(std::sin(2 * scrub));
        y = gesture.y0 + (gesture.y1 - gesture.y0) * reach +
            gesture.rubRadius * static_cast<float>(std::sin(1.5 * scrub));
    } else {
        // A rub also comes here once its time is up, so it drops the scrub offset and lifts
        // exactly on its end point.
        x = gesture.x0 + (gesture.x1 - gesture.x0) * k;
        y = gesture.y0 + (gesture.y1 - gesture.y0) * k;
    }
    engine_.touch(EngineControl::Move, finger, x, y);
    if (k >= 1.0f) {
        lift(finger, x, y);
        gesture.active = false;
    }
}

bool ScriptPlayer::runInput(const ScriptCommand& c, double now) {
    float x = 0, y = 0;
    const bool reachesTheApp = c.kind != CommandKind::Pause && c.kind != CommandKind::Resume &&
                               c.kind != CommandKind::LoseSurface;
    if (paused_ && reachesTheApp) {
        // In the background a phone's app gets no touches and no keys.
        fail(c.line, "the app is paused: resume it first");
        return false;
    }
    switch (c.kind) {
    case CommandKind::Tap:
    case CommandKind::Drag: {
        const std::vector<NodeTarget> targets = engine_.touchTargets();
        const std::vector<std::string> screens = engine_.screens();
        // next_ moves on only after the command succeeds, so next_ + 1 is this command's number
        // counted from 1.
        coverage_.sawScreens(screens, next_ + 1);
        aim_.sawScene(engine_.sceneName());
        const bool tap = c.kind == CommandKind::Tap;
        using Use = GuidedAim::Use;
        if (!resolve(c.target, targets, tap ? Use::Tap : Use::DragStart, x, y, c.line))
            return false;
        // A skipped command returns true: the script goes on with no touch sent and no gesture
        // left. Guided targets are checked too, since they are not by name.
        if (!c.target.byName && startsOnAvoidedNode(x, y)) {
            ++skipped_;
            return true;
        }
        float x1 = x, y1 = y;
        if (!tap && !resolve(c.to, targets, Use::DragEnd, x1, y1, c.line)) return false;
        double seconds = c.seconds;
        float rubRadius = c.rubRadius;
        if (const NodeTarget* t = coverage_.touchedAt(x, y, targets, screens)) {
            aim_.began(*t);
            // With 0.5 s written and 2 s for a tool, delay_ grows by 1.5, so a line written for 11
            // s runs at 12.5 s.
            if (!tap && t->kind == NodeTarget::Tool && c.toolSeconds > 0) {
                seconds = c.toolSeconds;
                rubRadius = c.toolRubRadius;
                // The lines after it keep their gaps to its end.
                delay_ += seconds - c.seconds;
            }
        }
        // The gesture is stored only once the down is accepted; a finger still held by an earlier
        // down command fails the script here.
        if (!touch(EngineControl::Down, c, x, y)) return false;
        gestures_[c.finger] = {true, tap, !c.target.byName, x, y, x1, y1, now, seconds, rubRadius};
        return true;
    }
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
    case CommandKind::Cancel: {
        if (!resolve(c.target, {}, GuidedAim::Use::Tap, x, y, c.line)) return false;
        const auto phase = c.kind == CommandKind::Down   ? EngineControl::Down
                           : c.kind == CommandKind::Move ? EngineControl::Move
                           : c.kind == CommandKind::Up   ? EngineControl::Up
                                                         : EngineControl::Cancel;
        return touch(phase, c, x, y);
    }
    case CommandKind::KeyBack: {
        const std::vector<std::string> screens = engine_.screens();
        coverage_.sawScreens(screens, next_ + 1);
        aim_.sawScene(engine_.sceneName());
        // A guided key that is held back runs again as a tap on a copy of the command. Its finger
        // is free, because a key waits for every gesture to end before it runs.
        if (c.target.guided &&
            !GuidedAim::pressesBack(c.target, GuidedAim::busy(engine_.touchTargets()))) {
            ++heldBack_;
            ScriptCommand tap = c;
            tap.kind = CommandKind::Tap;
            return runInput(tap, now);
        }
        engine_.backKey();
        return true;
    }
    case CommandKind::KeyMenu:
        engine_.menuKey();
        return true;
    case CommandKind::LoseSurface:
        engine_.loseSurface();
        return true;
    case CommandKind::Pause:
    case CommandKind::Resume:
        // Twice in a row is once: a phone's activity does not pause again while paused.
        if (paused_ != (c.kind == CommandKind::Pause)) {
            paused_ = !paused_;
            paused_ ? engine_.pause() : engine_.resume();
        }
        return true;
    default:
        return true;
    }
}

// delay_ is replaced, not added to, because `now` already contains the earlier delay. A wait
// written for 5 s that matches at 8 s sets it to 3, and a line written for 6 s then runs at 9 s.
ScriptPlayer::WaitResult ScriptPlayer::runWait(const ScriptCommand& c, double now) {
    float x = 0, y = 0;
    if (engine_.findNode(c.target.name, x, y)) {
        // The lines after it count from the moment the node showed up.
        delay_ = now - c.time;
        return WaitResult::Matched;
    }
    // The limit counts from the shifted time of the wait, so earlier delays do not use it up. A
    // limit of 0 allows a single look.
    if (now - (c.time + delay_) < c.seconds - 1e-9) return WaitResult::Holding;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", c.seconds);
    fail(c.line, "wait: no visible node named '" + c.target.name + "' within " + seconds + " s");
    return WaitResult::Failed;
}

ScriptPlayer::Status ScriptPlayer::beforeStep(double now) {
    if (quit_) return Status::Finished;
    // Gestures under way move on first.
    advanceGestures(now);
    while (due(next_, now)) {
        const ScriptCommand& c = script_.commands[next_];
        // Input behind a due output stays for the next frame, so the shot or dump sees the state
        // before that input.
        if (isOutput(c)) break;
        // This stops the whole loop, not just one finger: later commands for free fingers wait as
        // well, which keeps the script's order.
        if (waitsForGesture(c)) break; // the next input waits until its finger is up
        if (c.kind == CommandKind::Wait) {
            const WaitResult result = runWait(c, now);
            if (result == WaitResult::Failed) return Status::Failed;
            if (result == WaitResult::Holding) break;
        } else if (!runInput(c, now)) {
            return Status::Failed;
        }
        // Reached only when the command is finished; a holding wait or a failure leaves next_ on
        // it, so a wait is asked again next frame.
        ++next_;
    }
    return Status::Running;
}

// Looks ahead over the run of outputs that afterStep would take, without consuming them. It must
// be asked after beforeStep, which moves next_ past the input in front of them.
bool ScriptPlayer::shotAfterStep(double now) const {
    for (size_t i = next_; due(i, now) && isOutput(script_.commands[i]); ++i) {
        if (script_.commands[i].kind == CommandKind::Shot) return true;
    }
    return false;
}

ScriptPlayer::Status ScriptPlayer::afterStep(double now) {
    while (due(next_, now) && isOutput(script_.commands[next_])) {
        const ScriptCommand& c = script_.commands[next_++];
        if (c.kind == CommandKind::Quit) {
            quit_ = true;
            return Status::Finished;
        }
        const std::string path = outputPath(c.file);
        const bool ok = c.kind == CommandKind::Shot ? engine_.screenshot(path) : engine_.dump(path);
        if (!ok) return fail(c.line, "could not write " + path);
        // sourceFile is -1 for a command of the main script, which is then named by scriptName_
        // and its own line.
        const bool included = c.sourceFile >= 0 && size_t(c.sourceFile) < script_.sources.size();
        const std::string where = included ? script_.sources[size_t(c.sourceFile)] + " line " +
                                                 std::to_string(c.sourceLine)
                                           : scriptName_ + " line " + std::to_string(c.line);
        // A file written again replaces its record: the folder holds only the last take, and a
        // loop of a hundred makeovers keeps one record per name.
        const bool shot = c.kind == CommandKind::Shot;
        // The kind is compared as well as the name, so a shot and a dump of one name keep separate
        // records. The new record goes to the end, which orders the list by last take.
        outputs_.erase(std::remove_if(outputs_.begin(), outputs_.end(),
                                      [&](const RunRecord::Output& o) {
                                          return o.shot == shot && o.file == c.file;
                                      }),
                       outputs_.end());
        outputs_.push_back({shot, c.file, where, now, engine_.sceneName()});
    }
    return done() ? Status::Finished : Status::Running;
}

} // namespace host
