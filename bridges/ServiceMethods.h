#pragma once

#include <cstddef>

// The static methods of the host's services class and Google Play games class that the service
// bridges call through HostBridge, by class path, name and JNI signature.

// Every static host method the service bridges call, one entry each in the table below.
enum class HostCall {
    GAStartServices,
    GASendScreenMeasure,
    GASendEvent,
    SetupLocalNotifications,
    NetworkIsPresent,
    RateApp,
    SaveScreenshotToGallery,
    ViralShare,
    IsSignedIn,
    GetUserEmailAddress,
    GetUserGPAuthToken,
    Count
};

namespace servicemethods {

inline constexpr char kServices[] = "com/brivoapps/AdNetworks/AdsHandler";
inline constexpr char kGameCenter[] = "com/android/googleplayservices/GameCenter";

struct HostMethod {
    HostCall call;
    const char* className;
    const char* method;
    const char* signature;
};

inline constexpr HostMethod kServiceMethods[] = {
    {HostCall::GAStartServices, kServices, "GAStartServices", "(Ljava/lang/String;)V"},
    {HostCall::GASendScreenMeasure, kServices, "GASendScreenMeasure", "(Ljava/lang/String;)V"},
    {HostCall::GASendEvent, kServices, "GASendEvent",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {HostCall::SetupLocalNotifications, kServices, "NN_setupLocalNotifications",
     "(Ljava/lang/String;Ljava/lang/String;I)V"},
    {HostCall::NetworkIsPresent, kServices, "NetworkIsPresent", "()I"},
    {HostCall::RateApp, kServices, "rateApp", "(Ljava/lang/String;)V"},
    {HostCall::SaveScreenshotToGallery, kServices, "saveScreenshotToGallery",
     "(Ljava/lang/String;)V"},
    {HostCall::ViralShare, kServices, "viralShare",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {HostCall::IsSignedIn, kGameCenter, "isSignedIn", "()Z"},
    {HostCall::GetUserEmailAddress, kGameCenter, "getUserEmailAddress", "()Ljava/lang/String;"},
    {HostCall::GetUserGPAuthToken, kGameCenter, "getUserGPAuthToken", "()Ljava/lang/String;"},
};

constexpr bool tableMatchesEnum() {
    for (size_t i = 0; i < sizeof kServiceMethods / sizeof kServiceMethods[0]; ++i)
        if (static_cast<size_t>(kServiceMethods[i].call) != i) return false;
    return true;
}
static_assert(sizeof kServiceMethods / sizeof kServiceMethods[0] ==
                  static_cast<size_t>(HostCall::Count),
              "one host method per HostCall");
static_assert(tableMatchesEnum(), "host methods must be listed in HostCall order");

} // namespace servicemethods
