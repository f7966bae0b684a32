package org.glamzy.adstest;

import com.brivoapps.AdNetworks.AdsHandler;

/** Fires interstitial failure reports from a thread of its own, as an ad SDK would. */
public final class ReportThread {
    private static Thread thread;

    private ReportThread() {}

    public static void start(final int[] networks, final String placement) {
        thread = new Thread(() -> {
            for (int network : networks) AdsHandler.interstitialFailedToLoad(network, placement);
        });
        thread.start();
    }

    public static boolean finished() { return thread != null && !thread.isAlive(); }

    public static void join() throws InterruptedException { thread.join(30000); }
}
