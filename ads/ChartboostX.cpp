#include "ads/ChartboostX.h"

#include "bridges/HostMethodCall.h"

namespace {

constexpr const char* kBridge = "com/brivoapps/AdNetworks/ChartboostBridge";
constexpr const char* kText = "(Ljava/lang/String;)V";

void callText(const char* method, const char* text) {
    hostcall::callVoid({kBridge, method, kText}, {text});
}
void callVoid(const char* method) {
    hostcall::callVoid({kBridge, method, "()V"});
}

} // namespace

void ChartboostX::setAppId(const char* appId) {
    callText("setAppId", appId);
}
void ChartboostX::setAppSignature(const char* signature) {
    callText("setAppSignature", signature);
}
void ChartboostX::startSession() {
    callVoid("startSession");
}
void ChartboostX::cacheInterstitial(const char* location) {
    callText("cacheInterstitial", location);
}
void ChartboostX::showInterstitial(const char* location) {
    callText("showInterstitial", location);
}
void ChartboostX::cacheMoreApps() {
    callVoid("cacheMoreApps");
}
void ChartboostX::showMoreApps() {
    callVoid("showMoreApps");
}
