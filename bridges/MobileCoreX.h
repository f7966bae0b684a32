#pragma once

#include "bridges/AdNetworkJni.h"

// Host bridge of one ad network; stateless.
class MobileCoreX {
public:
    static void MC_presentInterstial() { MC_presentInterstialJNI(); }
};
