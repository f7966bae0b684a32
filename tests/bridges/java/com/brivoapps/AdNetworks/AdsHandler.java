package com.brivoapps.AdNetworks;

import java.util.ArrayList;
import java.util.List;

// Stand-in for the host's services class: records every call as "method|arg|arg...".
public class AdsHandler {
    private static final List<String> calls = new ArrayList<>();
    private static int networkStatus = 0;
    public static boolean throwing = false;

    private static void record(String method, Object... args) {
        if (throwing) throw new IllegalStateException("host failure in " + method);
        StringBuilder line = new StringBuilder(method);
        for (Object arg : args) line.append('|').append(arg);
        calls.add(line.toString());
    }

    public static String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static void setNetworkStatus(int status) { networkStatus = status; }
    public static void setThrowing(boolean value) { throwing = value; }

    public static void GAStartServices(String id) { record("GAStartServices", id); }
    public static void GASendScreenMeasure(String screen) { record("GASendScreenMeasure", screen); }
    public static void GASendEvent(String category, String action, String label) {
        record("GASendEvent", category, action, label);
    }
    public static void NN_setupLocalNotifications(String title, String text, int seconds) {
        record("NN_setupLocalNotifications", title, text, seconds);
    }
    public static int NetworkIsPresent() {
        record("NetworkIsPresent");
        return networkStatus;
    }
    public static void rateApp(String text) { record("rateApp", text); }
    public static void saveScreenshotToGallery(String prefix) {
        record("saveScreenshotToGallery", prefix);
    }
    public static void viralShare(String title, String message, String shareId) {
        record("viralShare", title, message, shareId);
    }
}
