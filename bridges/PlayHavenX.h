#pragma once

#include "bridges/AdNetworkJni.h"

// Host bridge of one ad network; stateless.
class PlayHavenX {
public:
    static void PH_Initalize(const char* placement) { PH_InitalizeJNI(placement); }
};
