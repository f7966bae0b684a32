#pragma once

#include "bridges/AdNetworkJni.h"

// Host bridge of one ad network; stateless.
class AppNextX {
public:
    static void AN_initInterstial() { AN_initInterstialJNI(); }
    static void AN_presentInterstial() { AN_presentInterstialJNI(); }
};
