// Entry points only the desktop host calls, before the game starts; the Android app never does.
#include "backend/BrivoHTTPServiceX.h"
#include "privacy/ParentalGuard.h"

// The host's --backend URL replaces the production base URL. The client still refuses a plain
// http URL that is not on the loopback interface.
extern "C" __attribute__((visibility("default"))) void glamzyHost_setBackendUrl(const char* url) {
    if (url && *url) BrivoHTTPServiceX::setDefaultURL(url);
}

// The host's --parental-gate: the gate before every way out of the game, for this run.
extern "C" __attribute__((visibility("default"))) void glamzyHost_setParentalGate(int on) {
    ParentalGuard::setEnabled(on != 0);
}
