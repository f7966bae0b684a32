#pragma once
// Finds the resource names a C++ source mentions: string literals ending in a resource extension.

#include <regex>
#include <string>
#include <vector>

namespace assets_test {

struct ResourceReference {
    std::string literal; // as written, printf placeholders included
    std::regex pattern;  // matches the names the literal can produce
    bool templated;      // holds a %d, %i or %s
};

std::vector<ResourceReference> findResourceReferences(const std::string& source);
// True when some name of the list fits the reference.
bool matchesAny(const ResourceReference& reference, const std::vector<std::string>& names);

} // namespace assets_test
