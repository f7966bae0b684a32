#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// The text form of the settings store (format in docs/platform.md), apart from any file: what
// UserDefault reads and writes, and what the fuzz target checks.
namespace settings_file {

struct Value {
    char type; // 'b', 'i', 'f' or 's'
    std::string text;
};
using Entries = std::map<std::string, Value>;

struct Parsed {
    Entries entries;
    // One line per thing that was wrong (a line skipped, the end count); empty for a clean file.
    std::vector<std::string> problems;
};

// Reads line by line: a line that does not parse is skipped and named in `problems`, the rest
// is kept. CRLF endings read as LF.
Parsed parse(const std::string& content);

// The file for `entries`, which parse() reads back to the same entries with no problems.
std::string format(const Entries& entries);

// The value syntax of the file, also used to convert between types: decimal 32-bit integers
// (nothing outside the signed range) and floats, the whole text and nothing else.
bool parseInt32(const std::string& text, int& out);
bool parseFloat(const std::string& text, float& out);

} // namespace settings_file
} // namespace engine
