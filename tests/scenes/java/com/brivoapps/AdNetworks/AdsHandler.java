package com.brivoapps.AdNetworks;

import java.util.HashSet;
import java.util.Set;
import org.glamzy.adstest.HostRecorder;

/** Test double of the host's services class for the scenes: records the calls they make. */
public final class AdsHandler {
    public static int networkStatus = 2;
    private static final Set<String> installed = new HashSet<>();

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

    /** The packages the device reports installed, comma-separated ("" for none). */
    public static void setInstalled(String packages) {
        installed.clear();
        for (String p : packages.split(",")) if (!p.isEmpty()) installed.add(p);
    }

    public static boolean isApplicationInstalled(String packageName) {
        return installed.contains(packageName);
    }

    /** The whole list's check in one call, recorded with the number of packages asked about. */
    public static boolean[] areApplicationsInstalled(String[] packageNames) {
        HostRecorder.record("areApplicationsInstalled", packageNames.length);
        boolean[] answers = new boolean[packageNames.length];
        for (int i = 0; i < packageNames.length; ++i) answers[i] = installed.contains(packageNames[i]);
        return answers;
    }

    public static int NetworkIsPresent() {
        HostRecorder.record("NetworkIsPresent");
        return networkStatus;
    }
}
