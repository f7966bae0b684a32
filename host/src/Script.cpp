#include "Script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace host {
namespace {

// A script never needs more: a time past this is a typo that would step the host for ever.
constexpr double kMaxSeconds = 24 * 60 * 60;

// A relative name with no '..' part: the file stays inside the output folder.
bool insideOutputFolder(const std::string& file) {
    if (file.empty() || file[0] == '/') return false;
    std::istringstream parts(file);
    for (std::string part; std::getline(parts, part, '/');)
        if (part == "..") return false;
    return true;
}

bool parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

bool parseFinger(const std::string& word, int& finger) {
    double id = 0;
    if (!parseNumber(word, id) || id < 0 || id >= kFingers || id != std::floor(id)) return false;
    finger = static_cast<int>(id);
    return true;
}

std::string badFinger(const std::string& word) {
    return "bad finger '" + word + "' (0 to " + std::to_string(kFingers - 1) + ")";
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Arguments per command: the number of words after the command name.
struct CommandShape {
    const char* name;
    CommandKind kind;
    size_t arguments;
    size_t optional = 0; // further arguments that may follow
};

constexpr double kDefaultWait = 15.0;

const CommandShape kCommands[] = {
    // Touches take an optional finger id last (0 without it).
    {"tap", CommandKind::Tap, 1, 1},       {"down", CommandKind::Down, 1, 1},
    {"move", CommandKind::Move, 1, 1},     {"up", CommandKind::Up, 1, 1},
    {"cancel", CommandKind::Cancel, 1, 1}, {"drag", CommandKind::Drag, 3, 1},
    {"key", CommandKind::KeyBack, 1},      {"shot", CommandKind::Shot, 1},
    {"dump", CommandKind::Dump, 1},        {"quit", CommandKind::Quit, 0},
    {"wait", CommandKind::Wait, 1, 1},     {"lose-surface", CommandKind::LoseSurface, 0},
    {"pause", CommandKind::Pause, 0},      {"resume", CommandKind::Resume, 0},
};

// Parses the words after the time into `command`; returns an error text or "".
std::string parseCommand(const std::vector<std::string>& w, ScriptCommand& command) {
    const CommandShape* shape = nullptr;
    for (const CommandShape& s : kCommands) {
        if (w[1] == s.name) shape = &s;
    }
    if (!shape) return "unknown command '" + w[1] + "'";
    const size_t given = w.size() - 2;
    if (given < shape->arguments || given > shape->arguments + shape->optional) {
        return "'" + w[1] + "' takes " + std::to_string(shape->arguments) + " argument(s)";
    }
    command.kind = shape->kind;
    switch (shape->kind) {
    case CommandKind::Tap:
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
    case CommandKind::Cancel:
        if (!parseTarget(w[2], command.target)) return "bad target '" + w[2] + "'";
        if (given > 1 && !parseFinger(w[3], command.finger)) return badFinger(w[3]);
        break;
    case CommandKind::Drag:
        if (given > 3 && !parseFinger(w[5], command.finger)) return badFinger(w[5]);
        if (!parseTarget(w[2], command.target)) return "bad target '" + w[2] + "'";
        if (!parseTarget(w[3], command.to)) return "bad target '" + w[3] + "'";
        if (!parseNumber(w[4], command.seconds) || command.seconds < 0 ||
            command.seconds > kMaxSeconds) {
            return "bad drag duration '" + w[4] + "'";
        }
        break;
    case CommandKind::KeyBack:
        if (w[2] == "menu") {
            command.kind = CommandKind::KeyMenu;
        } else if (w[2] != "back") {
            return "unknown key '" + w[2] + "' (back or menu)";
        }
        break;
    case CommandKind::Shot:
    case CommandKind::Dump:
        if (!insideOutputFolder(w[2])) {
            return "output file '" + w[2] + "' must stay inside the output folder (no '/' at the " +
                   "start, no '..' part)";
        }
        command.file = w[2];
        break;
    case CommandKind::Wait:
        if (!parseTarget(w[2], command.target) || !command.target.byName) {
            return "wait wants @name, got '" + w[2] + "'";
        }
        command.seconds = kDefaultWait;
        if (given > 1 && (!parseNumber(w[3], command.seconds) || command.seconds < 0)) {
            return "bad wait time '" + w[3] + "'";
        }
        break;
    default:
        break;
    }
    return "";
}

// A `repeat` whose `end` has not come yet.
struct OpenRepeat {
    size_t count;
    size_t first;     // index of its first command
    double startTime; // the time before its first command
};

// Commands a script may grow to: repeats multiply.
constexpr size_t kMaxCommands = 20000000;

// Plays the block count times: copy k runs k block lengths later. `previous` becomes the time of
// the last command. Returns an error text or "".
std::string closeRepeat(const OpenRepeat& r, std::vector<ScriptCommand>& commands,
                        double& previous) {
    const size_t length = commands.size() - r.first;
    if (r.count == 0 || length == 0) {
        commands.resize(r.first);
        previous = r.startTime;
        return "";
    }
    if (length > kMaxCommands / r.count || r.first + length * r.count > kMaxCommands) {
        return "the repeat makes more than " + std::to_string(kMaxCommands) + " commands";
    }
    const double span = previous - r.startTime;
    commands.reserve(r.first + length * r.count);
    for (size_t k = 1; k < r.count; ++k) {
        for (size_t i = 0; i < length; ++i) {
            ScriptCommand copy = commands[r.first + i];
            copy.time += span * static_cast<double>(k);
            commands.push_back(copy);
        }
    }
    previous = commands.back().time;
    return "";
}

constexpr int kMaxIncludeDepth = 8; // an include cycle ends here instead of recursing on

// `name` as seen from the file `from`: relative names are looked up in from's directory.
std::string besides(const std::string& from, const std::string& name) {
    const size_t slash = from.rfind('/');
    if (name.empty() || name[0] == '/' || slash == std::string::npos) return name;
    return from.substr(0, slash + 1) + name;
}

// Appends the commands of the script named by an `include` line, its times counted from that
// line's; `end` becomes the time of its last line. Returns an error text or "".
std::string include(const std::vector<std::string>& w, const ScriptCommand& line,
                    const ScriptReader& read, int depth, Script& script, double& end) {
    if (w.size() != 3 && w.size() != 4)
        return "'include' takes 1 argument(s) and an optional prefix of its output names";
    // Output names of the included lines start with the prefix, so a script included twice
    // leaves two sets of shots.
    const std::string prefix = w.size() == 4 ? w[3] : "";
    if (!prefix.empty() && !insideOutputFolder(prefix))
        return "include: output name prefix '" + prefix + "' must stay inside the output folder";
    if (!read) return "include: no script files here";
    if (depth >= kMaxIncludeDepth) return "include: nested too deep at '" + w[2] + "'";
    std::string text;
    if (!read(w[2], text))
        return "include: cannot read '" + w[2] + "'" + (text.empty() ? "" : ": " + text);
    // The included script's own includes are named relative to it.
    const Script inner = parseScript(
        text,
        [&](const std::string& name, std::string& out) { return read(besides(w[2], name), out); },
        depth + 1);
    if (!inner.ok()) return "in " + w[2] + ": " + inner.error;
    end = line.time;
    const int self = static_cast<int>(script.sources.size());
    script.sources.push_back(w[2]);
    script.sources.insert(script.sources.end(), inner.sources.begin(), inner.sources.end());
    for (ScriptCommand command : inner.commands) {
        command.time += line.time;
        end = std::max(end, command.time);
        if (command.kind == CommandKind::Quit) continue; // the including script ends the run
        if (command.sourceFile < 0) {
            command.sourceFile = self;
            command.sourceLine = command.line;
        } else {
            command.sourceFile += self + 1;
        }
        command.line = line.line; // runtime errors point at the include line
        if (command.kind == CommandKind::Shot || command.kind == CommandKind::Dump)
            command.file = prefix + command.file;
        script.commands.push_back(command);
    }
    return "";
}

} // namespace

bool parseTarget(const std::string& word, Target& out) {
    out = Target{};
    if (word.size() > 1 && word[0] == '@') {
        out.byName = true;
        out.name = word.substr(1);
        return true;
    }
    const size_t comma = word.find(',');
    if (comma == std::string::npos) return false;
    double x = 0, y = 0;
    if (!parseNumber(word.substr(0, comma), x) || !parseNumber(word.substr(comma + 1), y)) {
        return false;
    }
    out.x = static_cast<float>(x);
    out.y = static_cast<float>(y);
    return true;
}

std::string checkScriptPoints(const Script& script, float width, float height) {
    // Commands without a point keep the default target 0,0, which is inside.
    for (const ScriptCommand& c : script.commands) {
        for (const Target* t : {&c.target, &c.to}) {
            if (t->byName || (t->x >= 0 && t->x <= width && t->y >= 0 && t->y <= height)) continue;
            char text[160];
            std::snprintf(text, sizeof text, "line %d: point %g,%g is outside the %gx%g window",
                          c.line, static_cast<double>(t->x), static_cast<double>(t->y),
                          static_cast<double>(width), static_cast<double>(height));
            return text;
        }
    }
    return "";
}

Script parseScript(const std::string& text, const ScriptReader& read, int depth) {
    Script script;
    std::istringstream in(text);
    double previous = 0;
    int number = 0;
    std::vector<OpenRepeat> repeats;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            script.error = "line " + std::to_string(number) + ": " + why;
            script.commands.clear();
            return script;
        };
        if (w[0] == "repeat") {
            double count = 0;
            if (w.size() != 2 || !parseNumber(w[1], count) || count < 0 ||
                count != std::floor(count)) {
                return fail("'repeat' takes a count");
            }
            repeats.push_back({static_cast<size_t>(count), script.commands.size(), previous});
            continue;
        }
        if (w[0] == "end" && w.size() == 1) {
            if (repeats.empty()) return fail("'end' without 'repeat'");
            const std::string error = closeRepeat(repeats.back(), script.commands, previous);
            if (!error.empty()) return fail(error);
            repeats.pop_back();
            continue;
        }
        if (w.size() < 2) return fail("expected '<time> <command> ...'");
        ScriptCommand command;
        command.line = number;
        const bool relative = w[0][0] == '+';
        double time = 0;
        if (!parseNumber(relative ? w[0].substr(1) : w[0], time) || time < 0) {
            return fail("bad time '" + w[0] + "'");
        }
        if (!relative && !repeats.empty()) return fail("times inside 'repeat' must be relative");
        command.time = relative ? previous + time : time;
        if (command.time < previous) return fail("time goes back to " + w[0]);
        if (command.time > kMaxSeconds) return fail("time " + w[0] + " is past a day of game time");
        if (w[1] == "include") {
            const std::string error = include(w, command, read, depth, script, previous);
            if (!error.empty()) return fail(error);
            if (previous > kMaxSeconds) return fail("'" + w[2] + "' runs past a day of game time");
            continue;
        }
        const std::string error = parseCommand(w, command);
        if (!error.empty()) return fail(error);
        previous = command.time;
        script.commands.push_back(command);
    }
    if (!repeats.empty()) {
        script.error = "line " + std::to_string(number) + ": 'repeat' without 'end'";
        script.commands.clear();
    }
    return script;
}

ScriptReader scriptFileReader(const std::string& scriptPath, size_t budget) {
    // One budget for every file the script includes, however deep or often.
    auto left = std::make_shared<size_t>(budget);
    return [scriptPath, left](const std::string& name, std::string& text) {
        std::string why;
        if (!readInputFile(besides(scriptPath, name), *left, text, why)) {
            text = why;
            return false;
        }
        *left -= text.size();
        return true;
    };
}

} // namespace host
