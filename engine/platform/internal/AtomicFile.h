#pragma once

#include <cstddef>
#include <string>

namespace engine {

// replaceFile (platform/FileReplace.h) with its failure logged: false, and `path` untouched, when
// any step fails.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

// Creates `dir` and its missing parents (mode 0755). True when it exists as a directory afterwards.
bool makeDirectories(const std::string& dir);

} // namespace engine
