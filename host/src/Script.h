#pragma once

#include <string>
#include <vector>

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

enum class CommandKind { Tap, Down, Move, Up, Drag, KeyBack, KeyMenu, Shot, Dump, Quit };

struct ScriptCommand {
    double time = 0; // game seconds since launch
    CommandKind kind = CommandKind::Quit;
    Target target;       // tap, down, move, up; the start of a drag
    Target to;           // the end of a drag
    double seconds = 0;  // drag duration
    float rubRadius = 0; // > 0: the drag reaches its end in a third of its time, then circles it
    std::string file;    // shot, dump
    int line = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;
    // Taps and drags by point that would begin on a visible node of one of these names are left
    // out (the monkey keeps away from the button that ends the game).
    std::vector<std::string> avoid;
    std::string error; // "line N: ..." for the first bad line; empty when the script is good
    bool ok() const { return error.empty(); }
};

// One command a line: `<time> <command> <args>`, time absolute or `+<seconds>` after the previous
// line; `#` starts a comment. `repeat N` ... `end` (lines without a time, nested as needed) plays
// the lines between N times in a row; their times must be relative.
Script parseScript(const std::string& text);
bool parseTarget(const std::string& word, Target& out);

} // namespace host
