/*
 * Formats what the host reports about a run: JSON trace lines for arrivals and the end, and tables
 * and a summary for the console. A trace line is assembled from fragments: timeField opens the
 * object, the caller adds its members, memoryFields appends the last ones and the caller closes
 * the brace. quoted does the string escaping here and for the report page too. The print functions
 * only read their arguments and flush the stream when done.
 */
#include "RunReport.h"

#include <cstdio>
#include <set>

namespace host {
namespace report {
namespace {

// Starts with a comma and leaves the object open, so it must follow at least one member and the
// caller adds the closing brace.
std::string memoryFields(int liveObjects, const ResidentMemory& memory) {
    return ", \"liveObjects\": " + std::to_string(liveObjects) +
           ", \"residentKb\": " + std::to_string(memory.currentKb) +
           ", \"peakResidentKb\": " + std::to_string(memory.peakKb);
}

std::string quotedList(const std::set<std::string>& items) {
    std::string out = "[";
    for (const std::string& item : items)
        out += (out.size() > 1 ? ", " : "") + quoted(item);
    return out + "]";
}

// Object keys are screen names and values the event numbers stored for them; the map's order makes
// the output sorted by name.
std::string eventsByScreen(const std::map<std::string, size_t>& events) {
    std::string out = "{";
    for (const auto& [screen, event] : events)
        out += (out.size() > 1 ? ", " : "") + quoted(screen) + ": " + std::to_string(event);
    return out + "}";
}

// Opens the object and leaves it unclosed. Time is rounded to milliseconds: 12.3456 gives {"t":
// 12.346.
std::string timeField(double time) {
    char text[48];
    std::snprintf(text, sizeof text, "{\"t\": %.3f", time);
    return text;
}

} // namespace

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The cast matters where char is signed: bytes from 0x80 up would be negative, compare
            // below 0x20 and be escaped as controls.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Six characters and the terminator need 7 bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string endLine(double time, int status, long long frames, const Coverage* coverage,
                    int liveObjects, const ResidentMemory& memory) {
    std::string line = timeField(time) +
                       ", \"kind\": \"end\", \"status\": " + std::to_string(status) +
                       ", \"frames\": " + std::to_string(frames);
    // Without coverage the three members are left out altogether, so a reader must not expect them
    // in each end line.
    if (coverage) {
        line += ", \"screens\": " + quotedList(coverage->screens()) +
                ", \"screenEvents\": " + eventsByScreen(coverage->firstSeen()) +
                ", \"nodesTouched\": " + std::to_string(coverage->nodesTouched().size());
    }
    return line + memoryFields(liveObjects, memory) + "}";
}

std::string arrivalLine(double time, long long frame, const std::string& scene, int liveObjects,
                        const ResidentMemory& memory) {
    return timeField(time) + ", \"kind\": \"arrive\", \"scene\": " + quoted(scene) +
           ", \"frame\": " + std::to_string(frame) + memoryFields(liveObjects, memory) + "}";
}

// One row per summary, then one line per slow frame, in the order the statistics return them.
void printStats(const FrameStats& stats, FILE* out) {
    std::fprintf(out, "glamzy: frame times in ms    frames      p50      p99      max\n");
    for (const FrameStats::Summary& s : stats.summaries()) {
        std::fprintf(out, "glamzy:   %-24s %8zu %8.3f %8.3f %8.3f\n", s.scene.c_str(), s.frames,
                     s.p50, s.p99, s.max);
    }
    for (const FrameStats::Slow& s : stats.slowest())
        std::fprintf(out, "glamzy:   slow frame %lld %s %.3f ms\n", s.frame, s.scene.c_str(),
                     s.milliseconds);
    std::fflush(out);
}

void printEnd(const RunRecord& run, const FrameChart& frames, FILE* out) {
    std::fprintf(out, "glamzy: finished with status %d after %.1f s of game time (%lld frames)\n",
                 run.status, run.time, run.frames);
    // A scene is what the director ran (it arrived); every other screen is a popup or a layer
    // shown over one.
    std::set<std::string> arrived;
    for (const RunRecord::Arrival& a : run.arrivals)
        arrived.insert(a.scene);
    std::string lists[2]; // scenes, then popups and layers
    size_t counts[2] = {0, 0};
    for (const std::string& s : run.screens) {
        // The index picks both the list and its counter: 0 for a name that arrived as a scene, 1
        // for the others. Names keep the order of run.screens.
        const int kind = arrived.count(s) ? 0 : 1;
        lists[kind] += (lists[kind].empty() ? "" : ", ") + s;
        ++counts[kind];
    }
    std::fprintf(out, "glamzy: scenes reached (%zu): %s\n", counts[0],
                 lists[0].empty() ? "none" : lists[0].c_str());
    std::fprintf(out, "glamzy: popups and layers shown (%zu): %s\n", counts[1],
                 lists[1].empty() ? "none" : lists[1].c_str());
    // Adding the bool counts the shots; the remaining outputs are dumps.
    size_t shots = 0;
    for (const RunRecord::Output& o : run.outputs)
        shots += o.shot;
    std::fprintf(out, "glamzy: photos in the gallery: %zu; shots %zu, dumps %zu\n", run.photoCount,
                 shots, run.outputs.size() - shots);
    if (!run.framesDrawn) {
        std::fprintf(out, "glamzy: frame times: frames were not drawn (only the shots were)\n");
    } else if (!frames.empty()) {
        // The last entry stands for the whole run. `all` refers into this vector, so the vector
        // has to stay alive until the line is printed.
        const std::vector<FrameChart::Scene> scenes = frames.scenes();
        const FrameChart::Scene& all = scenes.back();
        std::string slowest;
        if (!all.slowest.empty()) {
            for (const FrameChart::Scene& s : scenes) {
                for (const FrameChart::Slow& f : s.slowest) {
                    // Looks up which scene the run's slowest frame belongs to by its frame number,
                    // skipping the "all" entry because it names no scene. Frame 512 at 8.53 s in
                    // Salon would add " (frame 512 at 8.53 s, Salon)"; without a match nothing is
                    // added.
                    if (s.name != "all" && f.frame == all.slowest.front().frame) {
                        char at[32];
                        std::snprintf(at, sizeof at, " at %.2f s, ", f.time);
                        slowest = " (frame " + std::to_string(f.frame) + at + s.name + ")";
                    }
                }
            }
        }
        // The same digits as the page's status line.
        const double max = all.slowest.empty() ? all.max : all.slowest.front().milliseconds;
        std::fprintf(out, "glamzy: frame times: p50 %.2f ms, p99 %.2f ms, max %.2f ms%s\n", all.p50,
                     all.p99, max, slowest.c_str());
    }
    if (!run.renderer.empty())
        std::fprintf(out, "glamzy: drawn by SDL's %s renderer\n", run.renderer.c_str());
    // Kilobytes over 1024: 204800 prints as 200.0 MB.
    std::fprintf(out, "glamzy: peak memory %.1f MB resident; %d objects alive at the end\n",
                 double(run.memory.peakKb) / 1024, run.liveObjects);
    std::fprintf(out, "glamzy: wall time %.1f s\n", run.wallSeconds);
    // Pointers avoid copying the paths; they stay valid because `run` outlives this loop. Empty
    // paths print no line.
    const std::pair<const char*, const std::string*> files[] = {{"game log", &run.gameLog},
                                                                {"trace", &run.trace},
                                                                {"data", &run.dataDir},
                                                                {"page", &run.page}};
    for (const auto& [what, path] : files) {
        if (!path->empty()) std::fprintf(out, "glamzy: %s: %s\n", what, path->c_str());
    }
    std::fflush(out);
}

} // namespace report
} // namespace host
