/*
 * Reads the network status from the result's integer, the member that the table's "()I" signature
 * fills.
 */
#include "BrivoReachabilityX.h"

#include "HostBridge.h"

int32_t BrivoReachabilityX::ReturnNetworkStatus() {
    return HostBridge::call(HostCall::NetworkIsPresent).integer;
}
