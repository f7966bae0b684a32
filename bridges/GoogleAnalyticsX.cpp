/*
 * Forwards analytics calls to the host's services class, one table row per method; nothing is kept
 * here, and the results are dropped because the rows return void.
 */
#include "GoogleAnalyticsX.h"

#include "HostBridge.h"

void GoogleAnalyticsX::GA_initServices(const std::string& trackingId) {
    HostBridge::call(HostCall::GAStartServices, {trackingId});
}

void GoogleAnalyticsX::GA_sendScreenMeasurement(const std::string& screen) {
    HostBridge::call(HostCall::GASendScreenMeasure, {screen});
}

void GoogleAnalyticsX::GA_sendEvent(const std::string& category, const std::string& action,
                                    const std::string& label) {
    // All three are strings in the signature, so swapped arguments would still be accepted.
    HostBridge::call(HostCall::GASendEvent, {category, action, label});
}
