#pragma once

#include <cstdint>
#include <string>

namespace host {

// Which headless frames are drawn: every one, only those a shot needs, or none.
enum class RenderMode { All, Shots, None };

struct Options {
    int width = 768, height = 1024; // frame size in pixels
    bool headless = false;
    bool gles2 = false;                  // headless, drawn through SDL's GL ES 2 renderer
    RenderMode render = RenderMode::All; // headless only: a window draws every frame
    std::string dataDir;   // writable path, made absolute; empty: a fresh temporary directory
    std::string resources; // resource root; empty: the generated pack of the build
    std::string library;   // the game library; empty: the one of the build
    std::string script, trace, shots, backend, signedIn, ads;
    std::string installed;   // packages the device reports installed, comma-separated
    std::string signInDelay; // seconds until the sign-in answer, or "never"; empty: the default
    bool hasSeed = false;
    uint32_t seed = 0;
    bool hasNowMs = false;
    long long nowMs = 0;
    double seconds = 0;   // 0: no limit
    int monkey = 0;       // random events, 0: none
    bool guided = false;  // the monkey aims at nodes that answer touch
    bool stats = false;   // print frame times by scene at the end
    bool verbose = false; // the game's log on the console too, not only in game.log
    bool firstFrameReport = false;
    bool parentalGate = false; // the parental gate before every way out of the game
    bool unlockAll = false;    // every character and item unlocked, through the daily bonus
    bool allowNetwork = false; // requests may leave the machine (else loopback hosts only)
    bool help = false;
};

// Parses argv into `out`; false with a message in `error` on a bad option or value.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
// Every option with its help line, from the table the parser reads.
std::string usage();
// --installed and --signin-delay as rules of the ads file's form, one a line ("" without them).
std::string ruleOverrides(const Options& options);

} // namespace host
