/*
 * Converts settings between a map of typed entries and a line-based text. format() writes a
 * header, one escaped line per entry and an end line with the entry count; parse() reads them
 * back, and uses that count to notice a file that lost lines. Damage never stops the reading of
 * content within the size limit: each problem goes through note(), and the lines that do parse are
 * kept. The number parsers serve both the check of a line's type and callers that convert stored
 * text.
 */
#include "platform/SettingsFile.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace settings_file {
namespace {

const char* const kHeader = "glamzy-settings 1";
// An array rather than a pointer, so that sizeof gives its length: 5 with the closing NUL, hence
// the 4 characters of sizeof - 1.
const char kTrailer[] = "end ";
constexpr size_t kExcerpt = 60;

// Line breaks are escaped so that an entry stays on one line. '=' needs it only in a key, where
// the first bare one ends the key: key "a=b" with the string "c=d" is written as a\=b=s:c=d.
std::string escape(const std::string& text, bool isKey) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '=':
            out += isKey ? "\\=" : "=";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Decodes up to the first unescaped '=' (keys) or the end (values). False on a bad escape.
bool unescape(const std::string& text, size_t& pos, bool isKey, std::string& out) {
    out.clear();
    while (pos < text.size()) {
        char c = text[pos++];
        // pos is already past the '=', so the caller goes on at the type letter.
        if (isKey && c == '=') return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A lone backslash at the end of the line has nothing to escape.
        if (pos >= text.size()) return false;
        switch (text[pos++]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case '=':
            out += '=';
            break;
        default:
            return false;
        }
    }
    return !isKey; // a key must end with '='
}

bool parseLong(const std::string& text, long& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not reset it on success, so an older error would
    // otherwise fail a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool validText(char type, const std::string& text) {
    int i = 0;
    float f = 0;
    switch (type) {
    case 'b':
        return text == "true" || text == "false";
    case 'i':
        return parseInt32(text, i);
    case 'f':
        return parseFloat(text, f);
    case 's':
        return true;
    default:
        return false;
    }
}

// "end <count>" and nothing else; an entry always has an unescaped '=', so never looks like it.
bool parseTrailer(const std::string& line, long& count) {
    // compare() clips to the line's length, so a line shorter than the prefix is simply unequal,
    // and the substr below stays in range.
    if (line.compare(0, sizeof kTrailer - 1, kTrailer) != 0) return false;
    const std::string digits = line.substr(sizeof kTrailer - 1);
    // strtol would also take signs and leading blanks; allowing digits alone keeps the count from
    // being negative.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    return parseLong(digits, count);
}

// Why the line is not an entry, or null when it is one.
const char* parseEntry(const std::string& line, std::string& key, Value& value) {
    size_t pos = 0;
    if (!unescape(line, pos, true, key)) return "no key";
    // For "coins=i:250" pos is 6 here: the type is at 6, the colon at 7 and the value starts at 8.
    // The length test covers both characters before they are read.
    if (pos + 2 > line.size() || line[pos + 1] != ':') return "no type";
    value.type = line[pos];
    pos += 2;
    if (!unescape(line, pos, false, value.text)) return "bad escape";
    if (!validText(value.type, value.text)) return "value does not match its type";
    return nullptr;
}

// The line as a log can show it: printable ASCII, cut short.
std::string excerpt(const std::string& line) {
    std::string out;
    for (char c : line.substr(0, kExcerpt))
        out += c >= 0x20 && c < 0x7f ? c : '?';
    if (line.size() > kExcerpt) out += "...";
    return out;
}

// Counts every problem; names only the first few, so that a file of bad lines costs one log line
// per few, not one per line.
struct Notes {
    Parsed& parsed;
    size_t count = 0;
};

void note(Notes& notes, const char* format, ...) __attribute__((format(printf, 2, 3)));
void note(Notes& notes, const char* format, ...) {
    // The count goes up even when nothing is stored, and parse() needs that total: with 8
    // problems, 5 are named and its last line says 3 more.
    if (++notes.count > kMostProblemsNamed) return;
    char text[256];
    va_list args;
    va_start(args, format);
    // A longer message is cut to 255 characters, never written past the buffer.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    notes.parsed.problems.emplace_back(text);
}

void parseLines(const std::string& content, Notes& notes) {
    Parsed& parsed = notes.parsed;
    bool trailerSeen = false;
    size_t lineNumber = 0;
    for (size_t start = 0; start < content.size();) {
        const size_t newline = content.find('\n', start);
        const size_t stop = newline == std::string::npos ? content.size() : newline;
        std::string line = content.substr(start, stop - start);
        // With no final newline this lands past the end of the content and finishes the loop.
        start = stop + 1;
        ++lineNumber;
        // The writer escapes its own CRs: any at the end are line endings, one per conversion.
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (lineNumber == 1) {
            if (line == kHeader) continue;
            // No continue here: a first line that is not the header is still tried as an entry, so
            // a file that lost only its header keeps its first setting.
            note(notes, "line 1 is not the header");
        }
        if (line.empty()) continue;
        long count = 0;
        // Tried before parseEntry, which would reject an end line for having no key. A wrong count
        // is only noted; the entries read so far stay.
        if (parseTrailer(line, count)) {
            if (trailerSeen) {
                note(notes, "line %zu: a second end line", lineNumber);
            } else if (static_cast<size_t>(count) != parsed.entries.size()) {
                note(notes, "line %zu: the end line counts %ld entries, %zu were read", lineNumber,
                     count, parsed.entries.size());
            }
            trailerSeen = true;
            continue;
        }
        // Noted but still parsed, so entries after the end line are kept too.
        if (trailerSeen) note(notes, "line %zu follows the end line", lineNumber);
        std::string key;
        Value value;
        if (const char* why = parseEntry(line, key, value)) {
            note(notes, "line %zu skipped (%s): %s", lineNumber, why, excerpt(line).c_str());
        } else if (!parsed.entries.emplace(key, value).second) {
            // emplace() does not replace an existing key, so the first of two lines wins.
            note(notes, "line %zu skipped (the key is set above): %s", lineNumber,
                 excerpt(line).c_str());
        }
    }
    if (!trailerSeen) note(notes, "no end line: the file may be cut short");
}

} // namespace

bool parseInt32(const std::string& text, int& out) {
    long number = 0;
    // The range test matters where long has 64 bits; where it has 32, strtol has already reported
    // the overflow. out is left alone on failure.
    if (!parseLong(text, number) || number < INT_MIN || number > INT_MAX) return false;
    out = static_cast<int>(number);
    return true;
}

bool parseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    // out is written before the checks, so it means something only when the result is true: "1.5x"
    // stores 1.5 and returns false.
    out = std::strtof(text.c_str(), &end);
    return errno == 0 && *end == '\0';
}

Parsed parse(const std::string& content) {
    Parsed parsed;
    Notes notes{parsed};
    if (content.size() > kMostFileBytes) {
        note(notes, "%zu bytes, more than a settings file ever holds: nothing read",
             content.size());
        return parsed;
    }
    parseLines(content, notes);
    if (notes.count > kMostProblemsNamed) {
        parsed.problems.push_back(std::to_string(notes.count - kMostProblemsNamed) +
                                  " more problems not named");
    }
    return parsed;
}

std::string format(const Entries& entries) {
    std::string out = std::string(kHeader) + "\n";
    // The map iterates in key order, so equal entries give the same bytes.
    for (const auto& [key, value] : entries)
        out += escape(key, true) + "=" + value.type + ":" + escape(value.text, false) + "\n";
    out += kTrailer + std::to_string(entries.size()) + "\n";
    return out;
}

} // namespace settings_file
} // namespace engine
