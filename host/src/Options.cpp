#include "Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace host {
namespace {

bool toLong(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size();
}

bool toSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out) && out >= 0;
}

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

} // namespace

const char* usage() {
    return "usage: glamzy [options]\n"
           "  --size WxH          frame size in pixels (default 768x1024)\n"
           "  --headless          no window, no sound; steps 1/60 s per frame as fast as it can\n"
           "  --gles2             headless, drawn through SDL's GL ES 2 renderer as on a phone\n"
           "  --render MODE       headless drawing: all (default), shots (only frames a shot "
           "needs) or none\n"
           "  --data-dir DIR      writable directory (default: a new temporary one)\n"
           "  --unlock-all        every character and item unlocked, as after every daily bonus\n"
           "  --resources DIR     resource root (default: the generated pack of the build)\n"
           "  --library FILE      the game library (default: the one of the build)\n"
           "  --seed N            deterministic random numbers\n"
           "  --now-ms MS         system clock at launch, then advancing with game time\n"
           "  --seconds S         end after S seconds of game time\n"
           "  --script FILE       play the script (see docs/host.md)\n"
           "  --trace FILE        write the trace as JSON lines\n"
           "  --shots DIR         directory for the script's shot and dump files\n"
           "  --monkey N          N random taps, drags and keys, then end\n"
           "  --guided            the monkey aims most touches at nodes that answer them\n"
           "  --stats             print frame times (p50, p99, max) by scene at the end\n"
           "  --verbose           the game's log on the console too (it is always in game.log)\n"
           "  --backend URL       the backend's base URL (default: no network)\n"
           "  --allow-network     requests may go to hosts off this machine (default: loopback "
           "only)\n"
           "  --signed-in E:T     signed in to the games service as E with token T\n"
           "  --ads FILE          the ad simulator's rules\n"
           "  --installed P,Q     packages the device reports installed\n"
           "  --signin-delay S    seconds until the sign-in answer, or never\n"
           "  --parental-gate     the parental gate before every way out of the game\n"
           "  --first-frame-report  print the milliseconds from start to the first drawn frame\n";
}

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options{};
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = name + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (name == "--headless") {
            out.headless = true;
        } else if (name == "--gles2") {
            out.headless = out.gles2 = true;
        } else if (name == "--guided") {
            out.guided = true;
        } else if (name == "--stats") {
            out.stats = true;
        } else if (name == "--verbose") {
            out.verbose = true;
        } else if (name == "--first-frame-report") {
            out.firstFrameReport = true;
        } else if (name == "--allow-network") {
            out.allowNetwork = true;
        } else if (name == "--parental-gate") {
            out.parentalGate = true;
        } else if (name == "--unlock-all") {
            out.unlockAll = true;
        } else if (name == "--help" || name == "-h") {
            out.help = true;
        } else if (name == "--size") {
            if (!value(v)) return false;
            if (!toSize(v, out.width, out.height)) {
                error = "--size wants WxH, got '" + v + "'";
                return false;
            }
        } else if (name == "--render") {
            if (!value(v)) return false;
            static const std::pair<const char*, RenderMode> modes[] = {
                {"all", RenderMode::All}, {"shots", RenderMode::Shots}, {"none", RenderMode::None}};
            bool known = false;
            for (const auto& m : modes) {
                if (v == m.first) {
                    out.render = m.second;
                    known = true;
                }
            }
            if (!known) {
                error = "--render wants all, shots or none, got '" + v + "'";
                return false;
            }
        } else if (name == "--seed") {
            if (!value(v)) return false;
            if (!toLong(v, n) || n < 0 || n > 0xffffffffLL) {
                error = "--seed wants a number, got '" + v + "'";
                return false;
            }
            out.hasSeed = true;
            out.seed = static_cast<uint32_t>(n);
        } else if (name == "--now-ms") {
            if (!value(v)) return false;
            if (!toLong(v, out.nowMs) || out.nowMs < 0) {
                error = "--now-ms wants milliseconds, got '" + v + "'";
                return false;
            }
            out.hasNowMs = true;
        } else if (name == "--seconds") {
            if (!value(v)) return false;
            if (!toSeconds(v, out.seconds)) {
                error = "--seconds wants seconds, got '" + v + "'";
                return false;
            }
        } else if (name == "--monkey") {
            if (!value(v)) return false;
            if (!toLong(v, n) || n < 0 || n > 10000000) {
                error = "--monkey wants a count, got '" + v + "'";
                return false;
            }
            out.monkey = static_cast<int>(n);
        } else {
            // Options that take a text as given.
            struct TextOption {
                const char* name;
                std::string Options::*field;
            };
            static const TextOption texts[] = {
                {"--data-dir", &Options::dataDir},
                {"--resources", &Options::resources},
                {"--library", &Options::library},
                {"--script", &Options::script},
                {"--trace", &Options::trace},
                {"--shots", &Options::shots},
                {"--backend", &Options::backend},
                {"--signed-in", &Options::signedIn},
                {"--ads", &Options::ads},
                {"--installed", &Options::installed},
                {"--signin-delay", &Options::signInDelay},
            };
            bool known = false;
            for (const TextOption& t : texts) {
                if (name == t.name) {
                    if (!value(out.*t.field)) return false;
                    known = true;
                }
            }
            if (!known) {
                error = "unknown option '" + name + "'";
                return false;
            }
        }
    }
    // The engine's file lookup takes a relative writable path for a resource name: the cache and
    // the icons would be written and never found again.
    std::error_code failed;
    const std::filesystem::path dataDir = std::filesystem::absolute(out.dataDir, failed);
    if (!out.dataDir.empty() && !failed) out.dataDir = dataDir.string();
    if (out.guided && out.monkey == 0) {
        error = "--guided needs --monkey N";
        return false;
    }
    if (!out.signedIn.empty() && out.signedIn.find(':') == std::string::npos) {
        error = "--signed-in wants EMAIL:TOKEN";
        return false;
    }
    double delay = 0;
    if (!out.signInDelay.empty() && out.signInDelay != "never" &&
        !toSeconds(out.signInDelay, delay)) {
        error = "--signin-delay wants seconds or never, got '" + out.signInDelay + "'";
        return false;
    }
    if (out.installed.find_first_of(" \t\n") != std::string::npos) {
        error = "--installed wants packages separated by commas, got '" + out.installed + "'";
        return false;
    }
    return true;
}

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
    if (!options.signInDelay.empty()) lines += "signin " + options.signInDelay + "\n";
    return lines;
}

} // namespace host
