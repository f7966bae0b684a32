#pragma once

#include "bridges/AdNetworkJni.h"

// Host bridge of one ad network; stateless.
class StartAppX {
public:
    static void SA_initInterstial() { SA_initInterstialJNI(); }
    static void SA_presentInterstial() { SA_presentInterstialJNI(); }
};
