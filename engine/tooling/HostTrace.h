#pragma once

#include <functional>
#include <string>

namespace engine {

// The engine's half of the desktop host's trace: JSON lines {"t", "kind", ...} for log lines,
// audio calls, HTTP requests, message boxes and scene changes, handed to one sink.
class HostTrace {
public:
    using Sink = std::function<void(const std::string& jsonLine)>;

    // Hooks the log, the audio engine, the HTTP client, message boxes and the director's scene
    // changes; `clock` gives the game time stamped on each line. Replaces an earlier install.
    static void install(Sink sink, std::function<double()> clock);
    // Unhooks everything and restores the log and message boxes as they were.
    static void uninstall();
    static bool installed();

    // A scene change as the director reports it ("run" or "replace").
    static void scene(const std::string& op, const std::string& scene,
                      const std::string& transition, double duration);
};

} // namespace engine
