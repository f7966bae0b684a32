#pragma once

#include "bridges/AdNetworkJni.h"

// Host bridge of one ad network; stateless.
class AdColonyX {
public:
    static void initialize(const char* appId, const char* zone) { ac_initializeJNI(appId, zone); }
};
