#pragma once

// Reading the host's dumps and traces in tests.

#include <jansson.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// One JSON value a line (a trace); lines that do not parse are left out.
inline std::vector<JsonPtr> loadJsonLines(const std::string& path) {
    std::vector<JsonPtr> values;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        JsonPtr value = parseJson(line);
        if (value) values.push_back(std::move(value));
    }
    return values;
}

// The text under key, or "" when there is none.
inline std::string jsonText(const json_t* object, const char* key) {
    const char* s = json_string_value(json_object_get(object, key));
    return s ? s : "";
}

// The integer under key, or 0 when there is none.
inline long long jsonInteger(const json_t* object, const char* key) {
    return json_integer_value(json_object_get(object, key));
}

// A dump's "game" part: the running scene's state.
inline json_t* sceneState(json_t* dump) {
    return json_object_get(json_object_get(dump, "game"), "scene");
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
