package com.brivoapps.AdNetworks;

import org.glamzy.adstest.HostRecorder;

public final class ChartboostBridge {
    private ChartboostBridge() {}

    public static void setAppId(String appId) { HostRecorder.record("CB.setAppId", appId); }
    public static void setAppSignature(String s) { HostRecorder.record("CB.setAppSignature", s); }
    public static void startSession() { HostRecorder.record("CB.startSession"); }
    public static void cacheInterstitial(String l) { HostRecorder.record("CB.cacheInterstitial", l); }
    public static void showInterstitial(String l) { HostRecorder.record("CB.showInterstitial", l); }
    public static void cacheMoreApps() { HostRecorder.record("CB.cacheMoreApps"); }
    public static void showMoreApps() { HostRecorder.record("CB.showMoreApps"); }
}
