#pragma once

#include "bridges/AdNetworkJni.h"

// Host bridge of one ad network; stateless.
class VungleX {
public:
    static void initialize(const char* appId) { initializeJNI(appId); }
    static void playVideoAd() { playVideoAdJNI(); }
    static void playIncentivizedVungleAd() { playIncentivizedVungleAdJNI(); }
};
