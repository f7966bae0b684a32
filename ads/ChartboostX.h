#pragma once

// The Chartboost bridge: the host's Chartboost class, reached by static calls. Stateless; with
// no host class every call does nothing.
class ChartboostX {
public:
    static void setAppId(const char* appId);
    static void setAppSignature(const char* signature);
    static void startSession();
    static void cacheInterstitial(const char* location);
    static void showInterstitial(const char* location);
    static void cacheMoreApps();
    static void showMoreApps();
};
