#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

// The engine log: printf-style lines to a replaceable sink (stderr by default).
// Outside text must go through "%s", never as the format itself.
using LogSink = std::function<void(const std::string& line)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The printf-style text, for callers that filter a line before logging it.
std::string formatText(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// Replaces the sink; an empty function restores the default. Returns the previous sink.
LogSink setLogSink(LogSink sink);

} // namespace engine
