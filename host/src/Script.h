#pragma once

#include <string>
#include <vector>

namespace host {

// Where a script touches: a point in window points (origin bottom left) or a node by name.
struct Target {
    bool byName = false;
    std::string name;
    float x = 0, y = 0;
};

enum class CommandKind { Tap, Down, Move, Up, Drag, KeyBack, KeyMenu, Shot, Dump, Quit, Wait };

struct ScriptCommand {
    double time = 0; // game seconds since launch
    CommandKind kind = CommandKind::Quit;
    Target target;      // tap, down, move, up; the start of a drag
    Target to;          // the end of a drag
    double seconds = 0; // drag duration; how long a wait may take
    std::string file;   // shot, dump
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
// line; `#` starts a comment.
Script parseScript(const std::string& text);
bool parseTarget(const std::string& word, Target& out);

} // namespace host
