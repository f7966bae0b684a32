#pragma once

#include "core/AutoreleasePool.h"
#include "core/Singletons.h"

namespace testsupport {

// The game as a new process finds it: no scene, no launched application, the game's singletons
// rebuilt on first use. The registry resets them newest first; the director moves to the newest
// place with every scene it is given, so the scenes go before what they reach while they exit.
inline void freshGame() {
    engine::resetSingletons();
    engine::AutoreleasePool::instance().drain();
}

} // namespace testsupport
