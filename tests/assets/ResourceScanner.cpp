/*
 * Pulls string literals out of C++ source text, keeps those that end in a resource extension, and
 * turns each into a regex for the names it can produce. findResourceReferences extracts and
 * filters, patternOf translates, and matchesAny later tries a list of names against the stored
 * pattern. Comparisons cover the whole name, so a partial match does not count.
 */
#include "ResourceScanner.h"

namespace assets_test {
namespace {

// A name before the extension is required: a bare ".png" is a suffix glued to a run-time name.
const std::regex kResourceName(R"(^.*[^./]\.(png|jpg|plist|wav|mp3|ogg|ttf|txt)$)");
// The re delimiter is needed because the pattern contains a parenthesis followed by a quote, which
// would end a plain raw string. An escaped quote stays inside the literal.
const std::regex kLiteral(R"re("((?:[^"\\\n]|\\.)*)")re");
// printf conversions with optional flags and width: %d, %02d, %i, %s.
const std::regex kPlaceholder(R"(%[-0-9]*(d|i|s))");

std::string escapeRegex(const std::string& text) {
    static const std::string special = R"(\^$.|?*+()[]{})";
    std::string out;
    for (char c : text) {
        if (special.find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

std::string patternOf(const std::string& literal, bool& templated) {
    std::string pattern;
    templated = false;
    auto begin = std::sregex_iterator(literal.begin(), literal.end(), kPlaceholder);
    size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        // Text between placeholders is escaped so that its dots match only dots: Day%02d/box.png
        // becomes Day[0-9]+/box\.png.
        pattern += escapeRegex(literal.substr(last, it->position() - last));
        pattern += (*it)[1] == "s" ? "[^/]+" : "[0-9]+";
        last = it->position() + it->length();
        templated = true;
    }
    return pattern + escapeRegex(literal.substr(last));
}

} // namespace

std::vector<ResourceReference> findResourceReferences(const std::string& source) {
    std::vector<ResourceReference> references;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), kLiteral);
         it != std::sregex_iterator(); ++it) {
        const std::string literal = (*it)[1];
        if (!std::regex_match(literal, kResourceName)) continue;
        bool templated = false;
        const std::string pattern = patternOf(literal, templated);
        references.push_back({literal, std::regex(pattern), templated});
    }
    return references;
}

bool matchesAny(const ResourceReference& reference, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (std::regex_match(name, reference.pattern)) return true;
    return false;
}

} // namespace assets_test
