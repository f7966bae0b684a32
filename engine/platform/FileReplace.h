#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Replaces the file at `path` so that a reader (or the next launch after a crash) sees either the
// old content or the new one, never a mix: create "<path>.tmp" afresh (never through a link or
// into a file already there), fsync it, rename it over `path` (a link planted at `path` is
// replaced, not followed), fsync the directory. "" on success; otherwise what failed, for a log
// line or a message, and `path` is untouched. POSIX alone, so programs outside the engine (the
// desktop host's report page) write their files the same way.
std::string replaceFile(const std::string& path, const void* data, size_t size);

// The folder part of a path: "." when it has none, "/" for a file in the root.
std::string parentDirectory(const std::string& path);

} // namespace engine
