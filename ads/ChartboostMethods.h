#pragma once

#include <iterator>

#include "bridges/HostMethodCall.h"

// The static methods of the host's Chartboost bridge class that ChartboostX calls, by class path,
// name and JNI signature.
namespace chartboost {

enum ChartboostMethod {
    kSetAppId,
    kSetAppSignature,
    kStartSession,
    kCacheInterstitial,
    kShowInterstitial,
    kCacheMoreApps,
    kShowMoreApps,
    kChartboostMethodCount
};

inline constexpr const char* kBridge = "com/brivoapps/AdNetworks/ChartboostBridge";
inline constexpr const char* kText = "(Ljava/lang/String;)V";

// In the order of the enum, one entry a line.
// clang-format off
inline constexpr hostcall::Method kChartboostMethods[] = {
    {kBridge, "setAppId", kText},
    {kBridge, "setAppSignature", kText},
    {kBridge, "startSession", "()V"},
    {kBridge, "cacheInterstitial", kText},
    {kBridge, "showInterstitial", kText},
    {kBridge, "cacheMoreApps", "()V"},
    {kBridge, "showMoreApps", "()V"},
};
// clang-format on
static_assert(std::size(kChartboostMethods) == kChartboostMethodCount,
              "one host method per enum value");

} // namespace chartboost
