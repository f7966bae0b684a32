#include "core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

// The platform's own log when no sink is set: Android throws standard error away, so its lines
// go to the system log (logcat) there.
void platformLog(const std::string& line) {
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_INFO, "glamzy", line.c_str());
#else
    std::fprintf(stderr, "%s\n", line.c_str());
#endif
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

} // namespace

std::string formatText(const char* format, va_list args) {
    // Most lines fit the stack buffer: one formatting pass, no heap buffer.
    char small[512];
    va_list copy;
    // The first vsnprintf uses up args, so a second pass needs its own copy, taken beforehand.
    va_copy(copy, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    std::string line;
    if (length > 0 && static_cast<size_t>(length) < sizeof small) {
        line.assign(small, static_cast<size_t>(length));
    } else if (length > 0) {
        // The extra byte holds the terminator: a length of 512 needs 513, then is trimmed back. A
        // negative length (a formatting error) leaves the line empty.
        line.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(&line[0], line.size(), format, copy);
        line.resize(static_cast<size_t>(length));
    }
    va_end(copy);
    return line;
}

std::string escapeControlCharacters(std::string text) {
    // Unsigned matters: as negative chars, UTF-8 bytes from 0x80 up would pass the < 0x20 test.
    auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
    size_t first = 0;
    while (first < text.size() && !isControl(static_cast<unsigned char>(text[first])))
        ++first;
    if (first == text.size()) return text; // the common case: handed back as it came
    std::string out = text.substr(0, first);
    for (size_t i = first; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!isControl(c)) {
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            // High half first: 0x1b gives '1', then 'b'.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = escapeControlCharacters(formatText(format, args));
    va_end(args);

    // Copy the sink so a sink may log or replace itself without deadlocking.
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(line);
    } else {
        platformLog(line);
    }
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

} // namespace engine
