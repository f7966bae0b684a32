/*
 * Forwards each call to a static host method, picked from a table by enum value.
 */
#include "ads/ChartboostX.h"

#include "ads/ChartboostMethods.h"
#include "bridges/HostMethodCall.h"

namespace {

using namespace chartboost;

// The enum value is the table index, so both must keep the same order; the static_assert checks
// only their count. The arguments must match the row's signature: one string for kText, none for
// "()V".
void call(ChartboostMethod method, std::initializer_list<hostcall::Arg> args = {}) {
    hostcall::callVoid(kChartboostMethods[method], args);
}

} // namespace

void ChartboostX::setAppId(const char* appId) {
    call(kSetAppId, {appId});
}
void ChartboostX::setAppSignature(const char* signature) {
    call(kSetAppSignature, {signature});
}
void ChartboostX::startSession() {
    call(kStartSession);
}
void ChartboostX::cacheInterstitial(const char* location) {
    call(kCacheInterstitial, {location});
}
void ChartboostX::showInterstitial(const char* location) {
    call(kShowInterstitial, {location});
}
void ChartboostX::cacheMoreApps() {
    call(kCacheMoreApps);
}
void ChartboostX::showMoreApps() {
    call(kShowMoreApps);
}
