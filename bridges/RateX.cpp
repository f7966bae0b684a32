/*
 * Passes one text to the host's rating method and waits for no answer beyond the call itself.
 */
#include "RateX.h"

#include "HostBridge.h"

void RateX::rateApp(const std::string& text) {
    HostBridge::call(HostCall::RateApp, {text});
}
