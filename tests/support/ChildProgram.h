#pragma once

// The command line that starts one of the built programs as a child of a test.

#include <string>

#ifndef GLAMZY_CHILD_LAUNCHER
#define GLAMZY_CHILD_LAUNCHER ""
#endif

namespace testsupport {

// The program's path, quoted, after the emulator of a cross build (nothing in a native build).
inline std::string childCommand(const std::string& program) {
    return GLAMZY_CHILD_LAUNCHER "\"" + program + "\"";
}

// True in a cross build, whose programs run under an emulator: a test may not exec one of them
// directly (gtest's threadsafe death tests do).
inline bool underEmulator() {
    return sizeof(GLAMZY_CHILD_LAUNCHER) > 1;
}

} // namespace testsupport
