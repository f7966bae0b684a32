#pragma once

#include "bridges/AdNetworkJni.h"

// Host bridge of one ad network; stateless.
class Airpush {
public:
    static void startAirpushSmartAds() { startAirpushSmartAdsJNI(); }
};
