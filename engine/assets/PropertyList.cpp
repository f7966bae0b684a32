/*
 * Reads the top-level dict of an XML property list into a flat map of strings, which text and
 * number then query; conversion to a number happens only on request.
 */
#include "assets/PropertyList.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace engine {

bool PropertyList::parse(const std::string& xml) {
    values_.clear();
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) return false;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // A key pairs with the node right after it. Arrays and nested dicts match neither branch
        // below and are left out; a repeated key takes the later stored value.
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        const char* kind = value.name();
        if (!std::strcmp(kind, "true") || !std::strcmp(kind, "false"))
            values_[key.text().get()] = kind;
        else if (!std::strcmp(kind, "string") || !std::strcmp(kind, "real") ||
                 !std::strcmp(kind, "integer"))
            values_[key.text().get()] = value.text().get();
    }
    return true;
}

std::string PropertyList::text(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

float PropertyList::number(const std::string& key, float fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (found->second == "true") return 1;
    if (found->second == "false") return 0;
    const char* start = found->second.c_str();
    char* end = nullptr;
    const float value = std::strtof(start, &end);
    // An unmoved end means nothing was read: "abc" gives the fallback, while "12px" gives 12.
    return end == start ? fallback : value;
}

} // namespace engine
