#pragma once

#include <string>

namespace engine {

// The full path of a resource file, or "" when there is none. Relative names are looked up
// under the resource directory first, then as written.
std::string resourcePath(const std::string& name);

} // namespace engine
