#include "HostBridge.h"

namespace {

constexpr char kServices[] = "com/brivoapps/AdNetworks/AdsHandler";
constexpr char kGameCenter[] = "com/android/googleplayservices/GameCenter";

struct HostMethod {
    HostCall call;
    const char* className;
    const char* method;
    const char* signature;
};

constexpr HostMethod kMethods[] = {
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
    for (size_t i = 0; i < sizeof kMethods / sizeof kMethods[0]; ++i)
        if (static_cast<size_t>(kMethods[i].call) != i) return false;
    return true;
}
static_assert(sizeof kMethods / sizeof kMethods[0] == static_cast<size_t>(HostCall::Count),
              "one host method per HostCall");
static_assert(tableMatchesEnum(), "host methods must be listed in HostCall order");

} // namespace

hostcall::Result HostBridge::call(HostCall which, std::initializer_list<hostcall::Arg> args) {
    const size_t index = static_cast<size_t>(which);
    if (index >= static_cast<size_t>(HostCall::Count)) return hostcall::Result{false, 0, " "};
    const HostMethod& m = kMethods[index];
    return hostcall::call({m.className, m.method, m.signature}, args, " ");
}
