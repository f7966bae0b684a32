/*
 * Hands an analytics event's three texts to the host's Java method GASendEvent through the
 * callHostVoid bridge.
 */
#include "ads/AdAnalytics.h"

#include "bridges/HostCall.h"

void sendAdEvent(const char* category, const char* action, const std::string& label) {
    static const HostMethod kSendEvent = {
        "com/brivoapps/AdNetworks/AdsHandler", "GASendEvent",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
    callHostVoid(kSendEvent, {category, action, label.c_str()});
}
