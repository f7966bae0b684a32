package com.brivoapps.AdNetworks;

import org.glamzy.host.DesktopHost;
import org.glamzy.host.NativeCall;
import org.glamzy.host.SimulatedNetworks;
import org.glamzy.host.Trace;

/**
 * The host's ad and services class as the game library calls it. On the desktop every call is
 * traced; ad requests go to the network simulator, which answers through the natives below.
 */
public final class AdsHandler {
    private static final String CLASS = "com/brivoapps/AdNetworks/AdsHandler";

    // Network ids of the game's ad layer.
    private static final int LEADBOLT = 2;
    private static final int PLAYHAVEN = 3;
    private static final int INMOBI = 4;
    private static final int HEYZAP = 5;
    private static final int ADCOLONY = 7;
    private static final int ADMOB = 8;
    private static final int VUNGLE = 9;
    private static final int AIRPUSH = 11;
    private static final int FLURRY = 13;
    private static final int STARTAPP = 14;
    private static final int APPNEXT = 15;
    private static final int MOBILECORE = 16;

    private static final String INCENTIVE = "game_incentive";

    private AdsHandler() {}

    // Callbacks into the game library (exported as Java_com_brivoapps_AdNetworks_AdsHandler_*).
    public static native void interstitialFailedToLoad(int network, String placement);
    public static native void bannerFailedToLoad(int network);
    public static native void bannerLoaded(int network);
    public static native void rewardUser();
    public static native void showNativeMessageBox(String title, String message);
    public static native void signInStatus(int status);
    public static native void checkApplicationInstalled(int installed);

    // Ad networks.
    public static void adcolonyInitialize(String appId) {
        prepare("adcolonyInitialize", ADCOLONY, appId);
    }

    public static void adMobPresentInterstaial() { present("adMobPresentInterstaial", ADMOB); }

    public static void adMobInitializeBanner(String publisherId) {
        Trace.call(CLASS, "adMobInitializeBanner", publisherId);
        SimulatedNetworks.banner(ADMOB);
    }

    public static void adMobHideBanner() { Trace.call(CLASS, "adMobHideBanner"); }

    public static void startAirPushSmartAds() { prepare("startAirPushSmartAds", AIRPUSH); }

    public static void initAppNextInterstitial() { prepare("initAppNextInterstitial", APPNEXT); }

    public static void showAppNextInterstitial() { present("showAppNextInterstitial", APPNEXT); }

    public static void flurryAdsInitializeAds() { Trace.call(CLASS, "flurryAdsInitializeAds"); }

    public static void flurryAdsFetchAdsForSpace(String space) {
        prepare("flurryAdsFetchAdsForSpace", FLURRY, space);
    }

    public static void flurryAdsDisplayAdsForSpace(String space) {
        present("flurryAdsDisplayAdsForSpace", FLURRY, space);
    }

    public static void initHZInterstitial(String tag, int number) {
        prepare("initHZInterstitial", HEYZAP, tag, number);
    }

    public static void showHZInterstitial(String tag) { present("showHZInterstitial", HEYZAP, tag); }

    public static void initHZIncentivizedAd() {
        Trace.call(CLASS, "initHZIncentivizedAd");
        SimulatedNetworks.interstitial(CLASS, HEYZAP, INCENTIVE, false, false);
    }

    public static void showHZIncentivizedAd() {
        Trace.call(CLASS, "showHZIncentivizedAd");
        SimulatedNetworks.interstitial(CLASS, HEYZAP, INCENTIVE, true, true);
    }

    public static void IM_InitInterstitial(String appId, long slot) {
        prepare("IM_InitInterstitial", INMOBI, appId, slot);
    }

    public static void IM_InitBanner(String appId, long slot) {
        Trace.call(CLASS, "IM_InitBanner", appId, slot);
        SimulatedNetworks.banner(INMOBI);
    }

    public static void startLeadBoltServices(String section) {
        Trace.call(CLASS, "startLeadBoltServices", section);
        SimulatedNetworks.banner(LEADBOLT);
    }

    public static void hideLeadBoltBannerAd() { Trace.call(CLASS, "hideLeadBoltBannerAd"); }

    public static void showMobileCoreInterstitial() {
        present("showMobileCoreInterstitial", MOBILECORE);
    }

    public static void initializePHInterstial(String placement) {
        prepare("initializePHInterstial", PLAYHAVEN, placement);
    }

    public static void initStartAppInterstitial() { prepare("initStartAppInterstitial", STARTAPP); }

    public static void showStartAppInterstitial() { present("showStartAppInterstitial", STARTAPP); }

    public static void initializeVungle(String appId) { prepare("initializeVungle", VUNGLE, appId); }

    public static void playVungleAd() { present("playVungleAd", VUNGLE); }

    public static void playIncentivizedVungleAd() {
        Trace.call(CLASS, "playIncentivizedVungleAd");
        SimulatedNetworks.interstitial(CLASS, VUNGLE, INCENTIVE, true, true);
    }

    /** Answers from the ads file's "installed" lines, and reports the answer back as well. */
    public static boolean isApplicationInstalled(String packageName) {
        boolean installed = SimulatedNetworks.isInstalled(packageName);
        Trace.callResult(CLASS, "isApplicationInstalled", installed, packageName);
        NativeCall.send(CLASS, "checkApplicationInstalled",
                () -> checkApplicationInstalled(installed ? 1 : 0), installed ? 1 : 0);
        return installed;
    }

    /**
     * The installed check of a whole list in one call (a screen offering games asks once): one
     * answer per package as isApplicationInstalled gives it, reported back once, 1 when any is.
     */
    public static boolean[] areApplicationsInstalled(String[] packageNames) {
        String[] names = packageNames == null ? new String[0] : packageNames;
        boolean[] installed = new boolean[names.length];
        int found = 0;
        for (int i = 0; i < names.length; ++i) {
            installed[i] = SimulatedNetworks.isInstalled(names[i]);
            if (installed[i]) ++found;
        }
        Trace.callResult(CLASS, "areApplicationsInstalled", found, (Object[]) names);
        final int any = found > 0 ? 1 : 0;
        NativeCall.send(CLASS, "checkApplicationInstalled", () -> checkApplicationInstalled(any), any);
        return installed;
    }

    // Services.
    public static void GAStartServices(String trackingId) {
        Trace.call(CLASS, "GAStartServices", trackingId);
    }

    public static void GASendScreenMeasure(String screen) {
        Trace.call(CLASS, "GASendScreenMeasure", screen);
    }

    public static void GASendEvent(String category, String action, String label) {
        Trace.call(CLASS, "GASendEvent", category, action, label);
    }

    public static void NN_setupLocalNotifications(String title, String text, int seconds) {
        Trace.call(CLASS, "NN_setupLocalNotifications", title, text, seconds);
    }

    /** 2 (reachable) when a backend URL is configured, else 0. */
    public static int NetworkIsPresent() {
        int status = DesktopHost.hasNetwork() ? 2 : 0;
        Trace.callResult(CLASS, "NetworkIsPresent", status);
        return status;
    }

    public static void rateApp(String text) {
        Trace.call(CLASS, "rateApp", text);
        System.out.println("[host] rate the app");
    }

    public static void saveScreenshotToGallery(String prefix) {
        Trace.call(CLASS, "saveScreenshotToGallery", prefix);
        DesktopHost.saveScreenshotSoon(prefix);
    }

    public static void viralShare(String title, String message, String shareId) {
        Trace.call(CLASS, "viralShare", title, message, shareId);
        System.out.println("[host] share: " + title + " | " + message + " | " + shareId);
    }

    /** An interstitial network is asked to load; a failure names the placement if the rules do. */
    private static void prepare(String method, int network, Object... args) {
        Trace.call(CLASS, method, args);
        SimulatedNetworks.interstitial(CLASS, network, null, false, false);
    }

    /** An interstitial network is asked to show (and load first, if it has no separate load). */
    private static void present(String method, int network, Object... args) {
        Trace.call(CLASS, method, args);
        SimulatedNetworks.interstitial(CLASS, network, null, true, false);
    }
}
