#pragma once

#include <cstddef>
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

// A settings file is a few KiB; anything past this is damaged, not read. Bounds the time and
// memory of the first frame, whatever sits at the file's name.
constexpr size_t kMostFileBytes = 4 * 1024 * 1024;
// Problems named one by one; the rest are counted in one more line.
constexpr size_t kMostProblemsNamed = 5;

struct Parsed {
    Entries entries;
    // One line per thing that was wrong (a line skipped, the end count), at most
    // kMostProblemsNamed and a line with the count of the others; empty for a clean file.
    std::vector<std::string> problems;
};

// Reads line by line: a line that does not parse is skipped and named in `problems`, the rest
// is kept. CRLF endings read as LF, and so do the CR CR LF of a file converted twice. Content
// past kMostFileBytes keeps nothing.
Parsed parse(const std::string& content);

// The file for `entries`, which parse() reads back to the same entries with no problems.
std::string format(const Entries& entries);

// The value syntax of the file, also used to convert between types: decimal 32-bit integers
// (nothing outside the signed range) and floats, the whole text and nothing else.
bool parseInt32(const std::string& text, int& out);
bool parseFloat(const std::string& text, float& out);

} // namespace settings_file
} // namespace engine
