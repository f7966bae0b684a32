/*
 * Turns the record of a run into one HTML document. runData gathers the record, the frame charts
 * and the matching trace lines into a JSON text, html puts that text between the built-in style
 * and script, and writeFile stores a finished text on disk. The small helpers return complete JSON
 * values, so Object::raw and array can nest them freely, while plain strings pass through quoted
 * first. The steps share no state and hand over strings.
 */
#include "ReportPage.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "PageAssets.h"
#include "RunReport.h"
#include "platform/FileReplace.h"

namespace fs = std::filesystem;

namespace host {
namespace page {
namespace {

using report::quoted;

// Six significant digits keep the chart data short: 16.666667 becomes 16.6667. JSON has no way to
// write NaN or infinity, so those become 0 and the page's data still parses.
std::string number(double v) {
    if (!std::isfinite(v)) return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// Every digit of a double: the console prints the slowest frame from the same value, so both
// round it alike.
std::string exact(double v) {
    if (!std::isfinite(v)) return "0";
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Builds one JSON object member by member.
class Object {
public:
    // The text starts as "{", so a size above 1 means a member is already there and a comma is
    // due. `json` goes in as it stands and must be a complete JSON value; keys are not checked for
    // duplicates.
    Object& raw(const char* key, const std::string& json) {
        text_ += (text_.size() > 1 ? ", " : "") + quoted(key) + ": " + json;
        return *this;
    }
    Object& text(const char* key, const std::string& v) { return raw(key, quoted(v)); }
    Object& num(const char* key, double v) { return raw(key, number(v)); }
    Object& integer(const char* key, long long v) { return raw(key, std::to_string(v)); }
    // Closes a copy of the text, so the builder itself stays open and could take more members
    // afterwards.
    std::string str() const { return text_ + "}"; }

private:
    std::string text_ = "{";
};

// Joins what `toJson` returns for each item, in order; it must return finished JSON. An empty
// vector gives "[]".
template <typename T, typename F> std::string array(const std::vector<T>& items, F&& toJson) {
    std::string out = "[";
    for (const T& item : items)
        out += (out.size() > 1 ? ", " : "") + toJson(item);
    return out + "]";
}

// A link from the page: relative inside its folder, the absolute path elsewhere.
std::string linkTo(const std::string& path, const std::string& pageDir) {
    // No path gives no link. The comparison below works on the path texts alone, so symbolic links
    // are not resolved. With the page in /r/out, /r/out/log.txt becomes log.txt, while
    // /r/pics/1.png would start with ".." and keeps its absolute form.
    if (path.empty()) return "";
    std::error_code error;
    const fs::path file = fs::absolute(path, error).lexically_normal();
    const fs::path dir = fs::absolute(pageDir, error).lexically_normal();
    const fs::path relative = file.lexically_relative(dir);
    if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
    return file.generic_string();
}

// Points and percentiles are rounded by number(), but the slowest frames keep their full digits
// through exact(), passed as raw because they are already JSON numbers.
std::string sceneJson(const FrameChart::Scene& s) {
    return Object()
        .text("name", s.name)
        .integer("frames", static_cast<long long>(s.frames))
        .num("p50", s.p50)
        .num("p99", s.p99)
        .num("max", s.max)
        .raw("points", array(s.points, [](float v) { return number(v); }))
        .integer("framesPerPoint", static_cast<long long>(s.framesPerPoint))
        .raw("slowest", array(s.slowest,
                              [](const FrameChart::Slow& f) {
                                  return Object()
                                      .integer("frame", f.frame)
                                      .raw("ms", exact(f.milliseconds))
                                      .integer("index", static_cast<long long>(f.index))
                                      .raw("time", exact(f.time))
                                      .str();
                              }))
        .str();
}

} // namespace

// The data element comes before the script, so it is already in the document when the script runs;
// its JSON type keeps the browser from executing it. Style and script are inserted unchanged, so
// neither asset may contain its own closing tag.
std::string html(const std::string& dataJson) {
    // "</" cannot end the data's script element early: inside JSON texts "<\/" reads the same.
    std::string data;
    data.reserve(dataJson.size());
    for (size_t i = 0; i < dataJson.size(); ++i) {
        data += dataJson[i];
        // A text holding "</b>" goes out as "<\/b>", which a JSON parser turns back into "</b>".
        // The bound check covers a '<' as the last character.
        if (dataJson[i] == '<' && i + 1 < dataJson.size() && dataJson[i + 1] == '/') data += '\\';
    }
    return std::string("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Glamzy</title>\n<style>\n") +
           kPageCss + "</style>\n</head>\n<body>\n<main id=\"page\"></main>\n" +
           "<script type=\"application/json\" id=\"glamzy-data\">" + data +
           "</script>\n<script>\n" + kPageJs + "</script>\n</body>\n</html>\n";
}

// Lines are picked by searching for the exact spelling of the kind, spaces included, and are not
// parsed. A writer that changed that spacing would leave the tables empty.
std::string callsOf(const std::string& traceText, size_t limit, size_t& leftOut) {
    std::string out = "[";
    size_t kept = 0;
    leftOut = 0;
    std::istringstream in(traceText);
    for (std::string line; std::getline(in, line);) {
        // The Java host writes these kinds in this form (docs/host-java.md).
        if (line.find("\"kind\": \"host\"") == std::string::npos &&
            line.find("\"kind\": \"event\"") == std::string::npos)
            continue;
        // Lines are copied verbatim into the array, so one that was cut short would break the JSON
        // of the whole page. Only those that open and close like an object pass.
        if (line.empty() || line.front() != '{' || line.back() != '}') continue;
        // Tested after the filters, so leftOut counts just lines that would have been shown: 2005
        // matches with a limit of 2000 give 5.
        if (kept == limit) {
            ++leftOut;
            continue;
        }
        out += (kept++ ? ",\n" : "\n") + line;
    }
    return out + "]";
}

std::string runData(const RunRecord& run, const FrameChart& frames, const std::string& traceText) {
    const std::string& dir = run.outputDir;
    // A monkey soak makes tens of thousands; the page shows the first ones, the trace has all.
    constexpr size_t kCallsShown = 2000;
    size_t leftOut = 0;
    // Must run before the object below is built, since it fills leftOut. Without a trace path the
    // text is ignored and leftOut stays 0.
    const std::string calls = run.trace.empty() ? "[]" : callsOf(traceText, kCallsShown, leftOut);
    const std::string end =
        Object()
            .integer("status", run.status)
            .text("why", run.why)
            .num("time", run.time)
            .integer("frames", run.frames)
            .raw("screens", array(run.screens, [](const std::string& s) { return quoted(s); }))
            .integer("liveObjects", run.liveObjects)
            .integer("peakResidentKb", run.memory.peakKb)
            .text("renderer", run.renderer)
            .str();
    // A missing log or trace becomes null rather than an empty string. Output files are already
    // relative to the folder and go in unchanged, but photos lie where the gallery put them and
    // need linkTo. photoCount can exceed the length of photos, which holds just the first ones.
    return Object()
        .text("kind", "run")
        .text("title", run.title)
        .raw("end", end)
        .raw("gameLog", run.gameLog.empty() ? "null" : quoted(linkTo(run.gameLog, dir)))
        .raw("trace", run.trace.empty() ? "null" : quoted(linkTo(run.trace, dir)))
        .raw("outputs", array(run.outputs,
                              [](const RunRecord::Output& o) {
                                  return Object()
                                      .raw("shot", o.shot ? "true" : "false")
                                      .text("file", o.file)
                                      .text("where", o.where)
                                      .num("time", o.time)
                                      .text("scene", o.scene)
                                      .str();
                              }))
        .integer("photoCount", static_cast<long long>(run.photoCount))
        .raw("photos",
             array(run.photos,
                   [&](const RunRecord::Photo& p) {
                       return Object().text("file", linkTo(p.path, dir)).num("time", p.time).str();
                   }))
        .raw("framesDrawn", run.framesDrawn ? "true" : "false")
        .raw("frames", frames.empty() ? "[]" : array(frames.scenes(), sceneJson))
        .raw("arrivals", array(run.arrivals,
                               [](const RunRecord::Arrival& a) {
                                   // Memory here is the current figure at the arrival, whereas the
                                   // end object above carries the peak.
                                   return Object()
                                       .num("t", a.time)
                                       .text("scene", a.scene)
                                       .integer("frame", a.frame)
                                       .integer("liveObjects", a.liveObjects)
                                       .integer("residentKb", a.memory.currentKb)
                                       .str();
                               }))
        .raw("calls", calls)
        .integer("callsLeftOut", static_cast<long long>(leftOut))
        .str();
}

// replaceFile reports through its return value: an empty text means success, anything else is the
// reason, printed here before returning false.
bool writeFile(const std::string& path, const std::string& text) {
    // Never through a link planted at the name or at its temporary file.
    const std::string failed = engine::replaceFile(path, text.data(), text.size());
    if (!failed.empty()) std::fprintf(stderr, "glamzy: %s\n", failed.c_str());
    return failed.empty();
}

} // namespace page
} // namespace host
