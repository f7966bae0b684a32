/*
 * Sends a local notification request to the host as two texts and a number, the order its table
 * signature demands.
 */
#include "BrivoNotificationsX.h"

#include "HostBridge.h"

void BrivoNotificationsX::NN_setupLocalNotifications(const std::string& title,
                                                     const std::string& text, int32_t seconds) {
    HostBridge::call(HostCall::SetupLocalNotifications, {title, text, seconds});
}
