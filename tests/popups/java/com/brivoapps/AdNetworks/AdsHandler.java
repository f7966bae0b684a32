package com.brivoapps.AdNetworks;

import org.glamzy.popupstest.Calls;

/** The host's analytics methods the popups reach. */
public final class AdsHandler {
    private AdsHandler() {}

    public static void GASendEvent(String category, String action, String label) {
        Calls.record("GASendEvent", category, action, label);
    }

    public static void GASendScreenMeasure(String screen) { Calls.record("GASendScreenMeasure", screen); }
}
