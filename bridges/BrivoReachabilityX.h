#pragma once

#include <cstdint>

// Network state through the host.
class BrivoReachabilityX {
public:
    static constexpr int32_t kNetworkAvailable = 2;

    // The host's status as is, 0 when it cannot be asked. Only kNetworkAvailable means online.
    static int32_t ReturnNetworkStatus();
};
