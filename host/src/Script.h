#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "InputFile.h"

namespace host {

// Where a script touches: a point in window points (origin bottom left), a node by name, or (the
// guided monkey) a node chosen when the command runs.
struct Target {
    bool byName = false;
    std::string name;
    float x = 0, y = 0; // the point; for a guided target, where it goes when nothing is there
    bool guided = false;
    float pick = 0;           // 0..1: which of the candidate nodes
    float u = 0.5f, v = 0.5f; // 0..1: where inside that node's box
};

enum class CommandKind {
    Tap,
    Down,
    Move,
    Up,
    Cancel,
    Drag,
    KeyBack,
    KeyMenu,
    Shot,
    Dump,
    Quit,
    Wait,
    LoseSurface,
    Pause,
    Resume
};

// Fingers a script may use at once: ids 0 .. kFingers - 1, as a phone numbers its pointers.
constexpr int kFingers = 10;

struct ScriptCommand {
    double time = 0; // game seconds since launch
    CommandKind kind = CommandKind::Quit;
    // Tap, down, move, up; the start of a drag; a guided back key: the tap it becomes when held
    // (GuidedAim::pressesBack).
    Target target;
    Target to;          // the end of a drag
    int finger = 0;     // the touch id of tap, down, move, up, cancel and drag
    double seconds = 0; // drag duration; how long a wait may take
    // > 0: the drag reaches its end in a third of its time, then scrubs round it.
    float rubRadius = 0;
    // A guided drag that begins on a tool takes these instead, when set: long enough for a tool's
    // work (washing, painting, plucking).
    double toolSeconds = 0;
    float toolRubRadius = 0;
    std::string file; // shot, dump
    int line = 0;
    // An included command: where it was written (Script::sources, the line in that file).
    int sourceFile = -1;
    int sourceLine = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;
    // Taps and drags by point that would begin on a visible node of one of these names are left
    // out (the monkey keeps away from the button that ends the game).
    std::vector<std::string> avoid;
    std::vector<std::string> sources; // the included files, as their include lines name them
    std::string error; // "line N: ..." for the first bad line; empty when the script is good
    bool ok() const { return error.empty(); }
};

// Gives the text of an included script by the name its `include` line uses; false when it cannot.
using ScriptReader = std::function<bool(const std::string& name, std::string& text)>;

// One command a line: `<time> <command> <args>`, time absolute or `+<seconds>` after the previous
// line; `#` starts a comment. `<time> include <file> [prefix]` plays another script from that time
// on (its times count from the include line; its `quit` is left out; the prefix starts the names
// of its shots and dumps); without a reader it is an error.
// `repeat N` ... `end` (lines without a time, nested as needed) plays the lines between N times in
// a row; their times must be relative. `depth` counts the includes around the text: a cycle of
// includes stops at a limit. Times (and drag durations) beyond a day of game time are refused, as
// are output names that are absolute or have a '..' part (shots and dumps stay inside the output
// folder).
Script parseScript(const std::string& text, const ScriptReader& read = {}, int depth = 0);
// Reads included scripts from files, named relative to the directory of the including script:
// regular files only, `budget` bytes for all of them together. On failure the text is why.
ScriptReader scriptFileReader(const std::string& scriptPath, size_t budget = kMostScriptBytes);
bool parseTarget(const std::string& word, Target& out);
// "line N: ..." for the first point outside a window of that size in points, or "".
std::string checkScriptPoints(const Script& script, float width, float height);

} // namespace host
