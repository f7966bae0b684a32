#pragma once

#include "Options.h"

namespace host {

// Exit statuses of the host program.
constexpr int kExitClean = 0;
constexpr int kExitFailure = 1;
constexpr int kExitScriptError = 2;

// Starts the JVM and the game, plays the run the options describe and returns the exit status.
int runHost(const Options& options);

} // namespace host
