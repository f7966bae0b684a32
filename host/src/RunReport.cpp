#include "RunReport.h"

namespace host {
namespace report {
namespace {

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

std::string eventsByScreen(const std::map<std::string, size_t>& events) {
    std::string out = "{";
    for (const auto& [screen, event] : events)
        out += (out.size() > 1 ? ", " : "") + quoted(screen) + ": " + std::to_string(event);
    return out + "}";
}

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
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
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
    std::string screens;
    for (const std::string& s : run.screens)
        screens += (screens.empty() ? "" : ", ") + s;
    std::fprintf(out, "glamzy: screens reached (%zu): %s\n", run.screens.size(),
                 screens.empty() ? "none" : screens.c_str());
    size_t shots = 0;
    for (const RunRecord::Output& o : run.outputs)
        shots += o.shot;
    std::fprintf(out, "glamzy: photos in the gallery: %zu; shots %zu, dumps %zu\n", run.photoCount,
                 shots, run.outputs.size() - shots);
    if (!frames.empty()) {
        const std::vector<FrameChart::Scene> scenes = frames.scenes();
        const FrameChart::Scene& all = scenes.back();
        std::string slowest;
        if (!all.slowest.empty()) {
            for (const FrameChart::Scene& s : scenes) {
                for (const FrameChart::Slow& f : s.slowest) {
                    if (s.name != "all" && f.frame == all.slowest.front().frame)
                        slowest = " (frame " + std::to_string(f.frame) + ", " + s.name + ")";
                }
            }
        }
        std::fprintf(out, "glamzy: frame times: p50 %.1f ms, p99 %.1f ms, max %.1f ms%s\n", all.p50,
                     all.p99, all.max, slowest.c_str());
    }
    if (!run.renderer.empty())
        std::fprintf(out, "glamzy: drawn by SDL's %s renderer\n", run.renderer.c_str());
    std::fprintf(out, "glamzy: peak memory %.1f MB resident; %d objects alive at the end\n",
                 double(run.memory.peakKb) / 1024, run.liveObjects);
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
