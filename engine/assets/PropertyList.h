#pragma once

#include <map>
#include <string>

namespace engine {

// The top-level dictionary of an XML property list, flattened to text values: <string>, <real>,
// <integer>, <true/> and <false/> ("true"/"false"). Nested containers are skipped.
class PropertyList {
public:
    // False (and an empty list) when the text is not a property list with a dictionary.
    bool parse(const std::string& xml);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    std::string text(const std::string& key) const;
    // `fallback` when the key is missing or not a number.
    float number(const std::string& key, float fallback = 0) const;
    size_t size() const { return values_.size(); }

private:
    std::map<std::string, std::string> values_;
};

} // namespace engine
