/*
 * Turns the command line into an Options value, driven by one table that also prints the help.
 * parseOptions looks up each argument in kOptions, takes a value if the row names one and hands it
 * to the row's reader; checks that involve several options or a text's form follow once all
 * arguments are read. ruleOverrides later turns two of the checked texts into simulator rules, so
 * it relies on those checks having passed.
 */
#include "Options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace host {
namespace {

// Accepts the text only if the number fills it to the end: "12" passes, "12a" and "" don't. errno
// is cleared first because strtoll sets it on overflow but never resets it.
bool toLong(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size();
}

// Zero is allowed, but negative numbers, "nan", "inf" and values too big for a double are refused,
// as strtod would otherwise let them through.
bool toSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out) && out >= 0;
}

// Splits at the first x: "768x1024" gives 768 and 1024, while "1x2x3" fails because "2x3" isn't a
// number. Both sides must be 16 to 8192, and w and h stay untouched on failure.
bool toSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    long long a = 0, b = 0;
    if (x == std::string::npos || !toLong(text.substr(0, x), a) || !toLong(text.substr(x + 1), b)) {
        return false;
    }
    if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Each option once: its name, its value's placeholder (null for a flag), its help line, what a
// bad value gets told (after "NAME wants "), and its reader, false on a bad value.
struct OptionRow {
    const char* name;
    const char* value;
    const char* help;
    const char* wants;
    bool (*read)(const std::string& value, Options& out);
};

// The member pointer is a template argument, so each instance is a plain function that fits
// OptionRow::read. Any text is accepted here, and a repeated option overwrites the earlier one.
template <std::string Options::*field> bool textOption(const std::string& value, Options& out) {
    out.*field = value;
    return true;
}

template <bool Options::*field> bool flagOption(const std::string&, Options& out) {
    out.*field = true;
    return true;
}

// To add an option, add a row: parser and usage pick it up, and the help lists rows in this order.
// A row whose reader can return false should fill in `wants`, since the error message is built
// from it.
const OptionRow kOptions[] = {
    {"--size", "WxH", "frame size in pixels (default 768x1024)", "WxH",
     [](const std::string& v, Options& o) { return toSize(v, o.width, o.height); }},
    {"--headless", nullptr, "no window, no sound; steps 1/60 s per frame as fast as it can",
     nullptr, flagOption<&Options::headless>},
    {"--gles2", nullptr, "headless, drawn through SDL's GL ES 2 renderer as on a phone", nullptr,
     [](const std::string&, Options& o) { return o.headless = o.gles2 = true; }},
    {"--render", "MODE",
     "headless drawing: all (default), shots (only frames a shot needs) or none",
     "all, shots or none",
     [](const std::string& v, Options& o) {
         static const std::pair<const char*, RenderMode> modes[] = {
             {"all", RenderMode::All}, {"shots", RenderMode::Shots}, {"none", RenderMode::None}};
         for (const auto& m : modes) {
             if (v == m.first) {
                 o.render = m.second;
                 return true;
             }
         }
         return false;
     }},
    {"--data-dir", "DIR", "writable directory (default: a new temporary one)", nullptr,
     textOption<&Options::dataDir>},
    {"--unlock-all", nullptr, "every character and item unlocked, as after every daily bonus",
     nullptr, flagOption<&Options::unlockAll>},
    {"--resources", "DIR", "resource root (default: the generated pack of the build)", nullptr,
     textOption<&Options::resources>},
    {"--library", "FILE", "the game library (default: the one of the build)", nullptr,
     textOption<&Options::library>},
    {"--seed", "N", "deterministic random numbers", "a number",
     [](const std::string& v, Options& o) {
         long long n = 0;
         // The upper bound is the largest uint32_t, so the cast below loses nothing. hasSeed tells
         // an explicit seed of 0 from no seed.
         if (!toLong(v, n) || n < 0 || n > 0xffffffffLL) return false;
         o.hasSeed = true;
         o.seed = static_cast<uint32_t>(n);
         return true;
     }},
    {"--now-ms", "MS", "system clock at launch, then advancing with game time", "milliseconds",
     [](const std::string& v, Options& o) {
         // 0 is a valid clock value, hence the separate hasNowMs.
         if (!toLong(v, o.nowMs) || o.nowMs < 0) return false;
         o.hasNowMs = true;
         return true;
     }},
    {"--seconds", "S", "end after S seconds of game time", "seconds",
     [](const std::string& v, Options& o) { return toSeconds(v, o.seconds); }},
    {"--script", "FILE", "play the script (see docs/host.md)", nullptr,
     textOption<&Options::script>},
    {"--trace", "FILE", "write the trace as JSON lines", nullptr, textOption<&Options::trace>},
    {"--shots", "DIR", "directory for the script's shot and dump files", nullptr,
     textOption<&Options::shots>},
    {"--monkey", "N", "N random taps, drags and keys, then end", "a count",
     [](const std::string& v, Options& o) {
         long long n = 0;
         // The limit of ten million keeps the count within an int; 0 means no monkey.
         if (!toLong(v, n) || n < 0 || n > 10000000) return false;
         o.monkey = static_cast<int>(n);
         return true;
     }},
    {"--guided", nullptr, "the monkey aims most touches at nodes that answer them", nullptr,
     flagOption<&Options::guided>},
    {"--stats", nullptr, "print frame times (p50, p99, max) by scene at the end", nullptr,
     flagOption<&Options::stats>},
    {"--verbose", nullptr, "the game's log on the console too (it is always in game.log)", nullptr,
     flagOption<&Options::verbose>},
    {"--backend", "URL", "the backend's base URL (default: no network)", nullptr,
     textOption<&Options::backend>},
    {"--allow-network", nullptr,
     "requests may go to hosts off this machine (default: loopback only)", nullptr,
     flagOption<&Options::allowNetwork>},
    {"--signed-in", "E:T", "signed in to the games service as E with token T", nullptr,
     textOption<&Options::signedIn>},
    {"--ads", "FILE", "the ad simulator's rules", nullptr, textOption<&Options::ads>},
    {"--installed", "P,Q", "packages the device reports installed", nullptr,
     textOption<&Options::installed>},
    {"--signin-delay", "S", "seconds until the sign-in answer, or never", nullptr,
     textOption<&Options::signInDelay>},
    {"--parental-gate", nullptr, "the parental gate before every way out of the game", nullptr,
     flagOption<&Options::parentalGate>},
    {"--first-frame-report", nullptr, "print the milliseconds from start to the first drawn frame",
     nullptr, flagOption<&Options::firstFrameReport>},
    {"--help", nullptr, "this list (also -h)", nullptr, flagOption<&Options::help>},
};

const OptionRow* findOption(const std::string& name) {
    const std::string wanted = name == "-h" ? "--help" : name;
    for (const OptionRow& row : kOptions)
        if (wanted == row.name) return &row;
    return nullptr;
}

} // namespace

std::string usage() {
    std::string text = "usage: glamzy [options]\n";
    for (const OptionRow& row : kOptions) {
        std::string left = row.name;
        if (row.value) left += std::string(" ") + row.value;
        // The help starts in one column, or two spaces after a longer name.
        left.resize(std::max<size_t>(left.size() + 2, 20), ' ');
        // With the indent, help starts in column 22: "--size WxH" (10 characters) is padded to 20,
        // but "--first-frame-report" (20) grows to 22 and pushes its help two further.
        text += "  " + left + row.help + "\n";
    }
    return text;
}

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    // Starts from the defaults, so nothing from an earlier parse remains. On failure `out` may
    // hold the options read so far.
    out = Options{};
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const OptionRow* row = findOption(name);
        if (!row) {
            error = "unknown option '" + name + "'";
            return false;
        }
        if (row->value && i + 1 >= argc) {
            error = name + " needs a value";
            return false;
        }
        // Takes the next argument as the value whatever it looks like, even if it starts with
        // dashes, and steps i past it.
        const std::string value = row->value ? argv[++i] : "";
        if (!row->read(value, out)) {
            error = name + " wants " + (row->wants ? row->wants : "another value") + ", got '" +
                    value + "'";
            return false;
        }
    }
    // The engine's file lookup takes a relative writable path for a resource name: the cache and
    // the icons would be written and never found again.
    std::error_code failed;
    // An empty dataDir must stay empty, as that asks for a temporary directory. If the path can't
    // be resolved, the text is kept as typed; the error_code overload reports that without
    // throwing.
    const std::filesystem::path dataDir = std::filesystem::absolute(out.dataDir, failed);
    if (!out.dataDir.empty() && !failed) out.dataDir = dataDir.string();
    // Checked after the loop so that --guided may come before --monkey. "--monkey 0" counts as
    // none and is refused too.
    if (out.guided && out.monkey == 0) {
        error = "--guided needs --monkey N";
        return false;
    }
    if (!out.signedIn.empty() && out.signedIn.find(':') == std::string::npos) {
        error = "--signed-in wants EMAIL:TOKEN";
        return false;
    }
    // Only tests the form: the number is dropped and the text itself goes on to ruleOverrides.
    double delay = 0;
    if (!out.signInDelay.empty() && out.signInDelay != "never" &&
        !toSeconds(out.signInDelay, delay)) {
        error = "--signin-delay wants seconds or never, got '" + out.signInDelay + "'";
        return false;
    }
    // Each package becomes one "installed" line, so a blank or line break inside the list would
    // upset the rules' form.
    if (out.installed.find_first_of(" \t\n") != std::string::npos) {
        error = "--installed wants packages separated by commas, got '" + out.installed + "'";
        return false;
    }
    return true;
}

// Empty entries are skipped: "a,,b" gives "installed a" from 0 to 1, nothing at 2, then "installed
// b" from 3 to the end at 4. The last start, 5, lies past the text and ends the loop.
std::string ruleOverrides(const Options& options) {
    std::string lines;
    size_t start = 0;
    while (start < options.installed.size()) {
        size_t comma = options.installed.find(',', start);
        if (comma == std::string::npos) comma = options.installed.size();
        if (comma > start)
            lines += "installed " + options.installed.substr(start, comma - start) + "\n";
        start = comma + 1;
    }
    // Passed on as typed, either "never" or a number that toSeconds accepted; without the option
    // no line is added, so the default stands.
    if (!options.signInDelay.empty()) lines += "signin " + options.signInDelay + "\n";
    return lines;
}

} // namespace host
