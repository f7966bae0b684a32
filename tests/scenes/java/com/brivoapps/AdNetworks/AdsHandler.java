package com.brivoapps.AdNetworks;

import org.glamzy.adstest.HostRecorder;

/** Test double of the host's services class for the scenes: records the calls they make. */
public final class AdsHandler {
    public static int networkStatus = 2;

    private AdsHandler() {}

    public static void GAStartServices(String id) { HostRecorder.record("GAStartServices", id); }
    public static void GASendScreenMeasure(String s) { HostRecorder.record("GASendScreenMeasure", s); }
    public static void GASendEvent(String a, String b, String c) { HostRecorder.record("GASendEvent", a, b, c); }
    public static void NN_setupLocalNotifications(String t, String x, int s) {
        HostRecorder.record("NN_setupLocalNotifications", t, x, s);
    }
    public static void rateApp(String t) { HostRecorder.record("rateApp", t); }
    public static void saveScreenshotToGallery(String p) { HostRecorder.record("saveScreenshotToGallery", p); }
    // One call a line: a line feed of the message is recorded as a backslash and an n.
    public static void viralShare(String t, String m, String id) {
        HostRecorder.record("viralShare", t, m.replace("\n", "\\n"), id);
    }
    public static void adMobPresentInterstaial() { HostRecorder.record("adMobPresentInterstaial"); }

    public static int NetworkIsPresent() {
        HostRecorder.record("NetworkIsPresent");
        return networkStatus;
    }
}
