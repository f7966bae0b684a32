#pragma once

#include <cstdint>

#include "Script.h"

namespace host {

// A script of `events` random taps, drags and keys over a frame of width x height points, the
// same for the same seed; the back key is rare, so the game is explored rather than left at once.
// Guided, most taps and drags begin on a node that answers touch (chosen when they run) and most
// drags end on a named node. Ends with quit.
Script monkeyScript(int events, uint32_t seed, int width, int height, bool guided = false);

} // namespace host
