/*
 * Appends JSON to one growing string, with a single flag deciding whether the next item needs a
 * comma in front. Values and opening brackets go through separate(), which writes the comma and
 * sets the flag; opening a bracket or finishing a key clears it, and closing a bracket sets it
 * again. There is no stack of open brackets, so a missing or surplus end call goes unnoticed here.
 */
#include "tooling/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace engine {

void JsonWriter::separate() {
    if (needComma_) out_ += ", ";
    needComma_ = true;
}

JsonWriter& JsonWriter::open(char bracket) {
    separate();
    out_ += bracket;
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    out_ += bracket;
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginObject() {
    return open('{');
}

JsonWriter& JsonWriter::endObject() {
    return close('}');
}

JsonWriter& JsonWriter::beginArray() {
    return open('[');
}

JsonWriter& JsonWriter::endArray() {
    return close(']');
}

// The name goes out as an ordinary string value and so gets its comma and escaping there. Clearing
// the flag afterwards keeps a comma from landing between the colon and the value.
JsonWriter& JsonWriter::key(const char* name) {
    value(name);
    out_ += ": ";
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::value(const char* text) {
    return value(std::string(text ? text : ""));
}

JsonWriter& JsonWriter::value(const std::string& text) {
    separate();
    out_ += '"';
    // Unsigned, or UTF-8 bytes from 0x80 up could compare as negative and be escaped as control
    // characters; as it is they are copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out_ += escaped;
            } else {
                out_ += static_cast<char>(c);
            }
        }
    }
    out_ += '"';
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    separate();
    // JSON has no notation for NaN or infinity, so they become 0.
    if (!std::isfinite(number)) {
        out_ += '0';
        return *this;
    }
    char text[32];
    // Six significant digits are kept: 1234567.0 comes out as 1.23457e+06.
    std::snprintf(text, sizeof text, "%.6g", number);
    out_ += text;
    return *this;
}

JsonWriter& JsonWriter::value(int number) {
    return value(static_cast<long long>(number));
}

JsonWriter& JsonWriter::value(long long number) {
    separate();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::raw(const std::string& json) {
    separate();
    out_ += looksLikeJsonObject(json) ? json : "null";
    return *this;
}

bool looksLikeJsonObject(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos || text[first] != '{' || text[last] != '}') return false;
    int depth = 0;
    bool inString = false;
    for (size_t i = first; i <= last; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth < 0) return false;
            // The outermost bracket may close only at the last character: {} {} is turned down at
            // its first closing brace.
            if (depth == 0 && i != last) return false;
        }
    }
    return depth == 0 && !inString;
}

} // namespace engine
