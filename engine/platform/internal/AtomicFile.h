#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Replaces the file at `path` so that a reader (or the next launch after a crash) sees either the
// old content or the new one, never a mix: create "<path>.tmp" afresh (never through a link or
// into a file already there), fsync it, rename it over `path`, fsync the directory. Returns false
// (and logs) when any step fails; `path` is then untouched.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

// Creates `dir` and its missing parents (mode 0755). True when it exists as a directory afterwards.
bool makeDirectories(const std::string& dir);

} // namespace engine
