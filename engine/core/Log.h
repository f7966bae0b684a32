#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

// The engine log: printf-style lines to a replaceable sink; by default the platform's log
// (standard error on a desktop, the system log under Android, where standard error goes nowhere).
// Outside text must go through "%s", never as the format itself. Every line reaches the sink with
// its control characters escaped (see escapeControlCharacters), so a line feed in outside text
// cannot start a forged line and no terminal sequence reaches a console.
using LogSink = std::function<void(const std::string& line)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The printf-style text, for callers that filter a line before logging it.
std::string formatText(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// The text with each byte below 0x20 and DEL written out: "\n", "\r", "\t", else "\xHH".
std::string escapeControlCharacters(std::string text);

// Replaces the sink; an empty function restores the platform's log. Returns the previous sink.
LogSink setLogSink(LogSink sink);

} // namespace engine
