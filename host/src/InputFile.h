#pragma once

#include <cstddef>
#include <string>

namespace host {

// The host's own inputs named on its command line or in a script: a name that is a device, a
// FIFO, a folder or a huge file must end the run with a message, not hang it or fill memory.

// A script with everything it includes: far above any real one (a few KiB), far below what
// would hold a gigabyte of commands.
constexpr size_t kMostScriptBytes = 1024 * 1024;
// The ad simulator's rules: a few dozen lines.
constexpr size_t kMostAdsFileBytes = 1024 * 1024;
// The trace the run wrote itself, read back for the page.
constexpr size_t kMostTraceBytes = size_t{1} << 30;

// The whole regular file at `path` when it holds at most `maxBytes`; otherwise false with why in
// `error` ("not a regular file", "larger than N bytes", or the system's reason). Never blocks on a
// FIFO.
bool readInputFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

// Empty when `path` names a regular file of at most `maxBytes`, else why not.
std::string inputFileProblem(const std::string& path, size_t maxBytes);
// Empty when nothing is at `path` yet or a regular file is (a file the host writes), else why not.
std::string outputFileProblem(const std::string& path);
// Empty when nothing is at `path` yet or a folder is, else why not.
std::string directoryProblem(const std::string& path);

} // namespace host
