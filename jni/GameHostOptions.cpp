#include "privacy/ParentalGuard.h"

// The desktop host's switches for the game itself (C linkage, found with dlsym; an Android app
// never calls them). Main thread, before the first frame.

extern "C" {

__attribute__((visibility("default"))) void gameHost_setParentalGate(int on) {
    ParentalGuard::setEnabled(on != 0);
}

} // extern "C"
