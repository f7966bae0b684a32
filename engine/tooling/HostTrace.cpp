/*
 * Turns log lines, audio calls, HTTP events, message boxes and scene changes into JSON lines for
 * one sink. A handler opens an object with line(), adds its fields and passes it to emit(), which
 * closes and sends it. The handlers share one TraceState behind a mutex; the sinks are copied
 * under the lock and called after its release. install() takes the place of the log sink and
 * message box handler already there and keeps them for uninstall() to put back.
 */
#include "tooling/HostTrace.h"

#include <cstdio>
#include <mutex>

#include "core/Log.h"
#include "nodes/MessageBox.h"
#include "platform/AudioEngine.h"
#include "platform/HttpClient.h"
#include "tooling/JsonWriter.h"

namespace engine {
namespace {

struct TraceState {
    std::mutex mutex; // the HTTP observer may run off the main thread
    HostTrace::Sink sink;
    std::function<double()> clock;
    LogSink previousLog;
    // Kept only to be put back by uninstall(); onMessageBox does not call it.
    MessageBoxHandler previousMessageBox;
    bool installed = false;
};

TraceState& state() {
    static TraceState s;
    return s;
}

// Starts a line with its time and kind.
JsonWriter line(const char* kind) {
    JsonWriter w;
    double t = 0;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        // The clock runs with the lock held, so it must not log or trace: coming back here would
        // lock the same mutex twice.
        if (state().clock) t = state().clock();
    }
    w.beginObject().key("t").value(t).key("kind").value(kind);
    return w;
}

void emit(JsonWriter& w) {
    w.endObject();
    // Copied so that the sink runs unlocked; lines from two threads can therefore reach it at the
    // same time.
    HostTrace::Sink sink;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        sink = state().sink;
    }
    if (sink) sink(w.text());
}

void onLog(const std::string& text) {
    JsonWriter w = line("log");
    w.key("text").value(text);
    emit(w);
    LogSink previous;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        previous = state().previousLog;
    }
    // The hook took the previous sink's place, so the text is passed on here or it would show up
    // only in the trace.
    if (previous) {
        previous(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

// The trace's short operation names, in AudioOp order; readers of the trace rely on them.
const char* traceOpName(AudioOp op) {
    static const char* const names[] = {
        "playEffect",  "stopEffect", "stopAllEffects", "playMusic",     "pauseMusic",
        "resumeMusic", "stopMusic",  "musicVolume",    "effectsVolume", "shutdown",
    };
    // Indexed by the enum's value, so a new operation needs its name at the same position; index 3
    // gives playMusic, and 10 or more gives unknown.
    const auto i = static_cast<size_t>(op);
    return i < sizeof names / sizeof names[0] ? names[i] : "unknown";
}

void onAudio(const AudioEvent& e) {
    JsonWriter w = line("audio");
    w.key("op").value(traceOpName(e.op));
    // Members that do not apply are left out, so readers of the trace must not count on a path,
    // loop, handle or value.
    if (!e.path.empty()) w.key("path").value(e.path);
    if (e.op == AudioOp::PlayEffect || e.op == AudioOp::PlayMusic) w.key("loop").value(e.loop);
    if (e.handle != 0) w.key("handle").value(static_cast<long long>(e.handle));
    if (e.op == AudioOp::SetMusicVolume || e.op == AudioOp::SetEffectsVolume) {
        w.key("value").value(static_cast<double>(e.value));
    }
    emit(w);
}

void onHttp(const HttpEvent& e) {
    JsonWriter w = line("http");
    w.key("op").value(e.kind == HttpEvent::Kind::Sent ? "send" : "answer");
    w.key("method").value(e.method == HttpRequest::Method::Post ? "POST" : "GET");
    w.key("url").value(e.url);
    w.key("headers").beginArray();
    for (const std::string& name : e.headerNames)
        w.value(name);
    w.endArray();
    if (e.kind == HttpEvent::Kind::Answered) {
        w.key("ok").value(e.succeed).key("code").value(static_cast<long long>(e.responseCode));
    }
    emit(w);
}

void onMessageBox(const std::string& rawTitle, const std::string& rawText) {
    // Outside text, escaped as the log escapes every line: a line feed forges no line anywhere.
    const std::string title = escapeControlCharacters(rawTitle);
    const std::string text = escapeControlCharacters(rawText);
    JsonWriter w = line("messageBox");
    w.key("title").value(title).key("text").value(text);
    emit(w);
    // With the log: a message box is something the game says.
    const std::string shown = "[message box] " + title + ": " + text;
    // Sent straight to the previous sink: going through log() would enter onLog and trace the box
    // a second time as a log line.
    LogSink previous;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        previous = state().previousLog;
    }
    if (previous) {
        previous(shown);
    } else {
        std::fprintf(stderr, "%s\n", shown.c_str());
    }
}

} // namespace

void HostTrace::install(Sink sink, std::function<double()> clock) {
    // Needed before hooking again: otherwise setLogSink would hand back onLog as the previous
    // sink, and onLog would then call itself without end.
    uninstall();
    TraceState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.sink = std::move(sink);
        s.clock = std::move(clock);
        s.installed = true;
    }
    LogSink previousLog = setLogSink(onLog);
    MessageBoxHandler previousBox = setMessageBoxHandler(onMessageBox);
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.previousLog = std::move(previousLog);
        s.previousMessageBox = std::move(previousBox);
    }
    AudioEngine::getInstance()->setObserver(onAudio);
    HttpClient::getInstance()->setObserver(onHttp);
}

void HostTrace::uninstall() {
    TraceState& s = state();
    // A second uninstall, as when shutdown follows a removed trace sink, must not replace a log
    // sink the host has set since.
    if (!s.installed) return;
    AudioEngine::getInstance()->setObserver(nullptr);
    HttpClient::getInstance()->setObserver(nullptr);
    LogSink previousLog;
    MessageBoxHandler previousBox;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        previousLog = std::move(s.previousLog);
        previousBox = std::move(s.previousMessageBox);
        s.sink = nullptr;
        s.clock = nullptr;
        s.installed = false;
    }
    setLogSink(std::move(previousLog));
    setMessageBoxHandler(std::move(previousBox));
}

bool HostTrace::installed() {
    return state().installed;
}

void HostTrace::scene(const std::string& op, const std::string& scene,
                      const std::string& transition, double duration) {
    if (!installed()) return;
    JsonWriter w = line("scene");
    w.key("op").value(op).key("scene").value(scene);
    if (!transition.empty()) w.key("transition").value(transition).key("duration").value(duration);
    emit(w);
}

} // namespace engine
