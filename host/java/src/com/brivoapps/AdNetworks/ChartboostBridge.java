package com.brivoapps.AdNetworks;

import org.glamzy.host.SimulatedNetworks;
import org.glamzy.host.Trace;

/**
 * The Chartboost bridge: app identity, session, interstitials by location and the more-apps page.
 * A failed interstitial is reported through AdsHandler.interstitialFailedToLoad with network 6 and
 * the placement the location stands for.
 */
public final class ChartboostBridge {
    private static final String CLASS = "com/brivoapps/AdNetworks/ChartboostBridge";
    private static final int CHARTBOOST = 6;

    private ChartboostBridge() {}

    public static void setAppId(String appId) { Trace.call(CLASS, "setAppId", appId); }

    /** The signature is the app's credential with the network: the trace only shows its length. */
    public static void setAppSignature(String signature) {
        Trace.call(CLASS, "setAppSignature", hidden(signature));
    }

    static String hidden(String secret) {
        return secret == null ? null : "<" + secret.length() + " characters hidden>";
    }

    public static void startSession() { Trace.call(CLASS, "startSession"); }

    public static void cacheInterstitial(String location) {
        Trace.call(CLASS, "cacheInterstitial", location);
        SimulatedNetworks.interstitial(CLASS, CHARTBOOST, placementOf(location), false, false);
    }

    public static void showInterstitial(String location) {
        Trace.call(CLASS, "showInterstitial", location);
        SimulatedNetworks.interstitial(CLASS, CHARTBOOST, placementOf(location), true, false);
    }

    public static void cacheMoreApps() { Trace.call(CLASS, "cacheMoreApps"); }

    public static void showMoreApps() {
        Trace.call(CLASS, "showMoreApps");
        System.out.println("[host] Chartboost more apps");
    }

    /** The game uses "cb_rev_loop" for its start placement and "cb_end_loop" for the others. */
    static String placementOf(String location) {
        return "cb_rev_loop".equals(location) ? "game_start" : "game_end";
    }
}
