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

} // namespace report
} // namespace host
