#pragma once

// Reading the host's dumps and traces in tests.

#include <jansson.h>

#include <memory>
#include <string>

namespace testsupport {

using JsonPtr = std::unique_ptr<json_t, decltype(&json_decref)>;

// Null (inside the holder) when the text or file is not JSON.
inline JsonPtr parseJson(const std::string& text) {
    json_error_t error;
    return JsonPtr(json_loads(text.c_str(), 0, &error), &json_decref);
}
inline JsonPtr loadJson(const std::string& path) {
    json_error_t error;
    return JsonPtr(json_load_file(path.c_str(), 0, &error), &json_decref);
}

// The text under key, or "" when there is none.
inline std::string jsonText(const json_t* object, const char* key) {
    const char* s = json_string_value(json_object_get(object, key));
    return s ? s : "";
}

// Depth first through a dumped node's "children": the first node called name, or null.
inline json_t* findNamed(json_t* node, const std::string& name) {
    if (jsonText(node, "name") == name) return node;
    json_t* children = json_object_get(node, "children");
    for (size_t i = 0; i < json_array_size(children); ++i)
        if (json_t* found = findNamed(json_array_get(children, i), name)) return found;
    return nullptr;
}

} // namespace testsupport
