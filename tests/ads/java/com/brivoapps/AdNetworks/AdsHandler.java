package com.brivoapps.AdNetworks;

import org.glamzy.adstest.HostRecorder;

/** Test double of the host's ad handler: records every call, answers from settable fields. */
public final class AdsHandler {
    static {
        System.load(System.getProperty("glamzy.library"));
    }

    public static String installedPackage = "com.brivoapps.installed";
    public static int networkStatus = 0;

    private AdsHandler() {}

    public static native void interstitialFailedToLoad(int network, String placement);
    public static native void bannerFailedToLoad(int network);
    public static native void bannerLoaded(int network);
    public static native void rewardUser();
    public static native void showNativeMessageBox(String title, String message);
    public static native void signInStatus(int status);
    public static native void checkApplicationInstalled(int installed);

    public static void adcolonyInitialize(String a) { HostRecorder.record("adcolonyInitialize", a); }
    public static void adMobPresentInterstaial() { HostRecorder.record("adMobPresentInterstaial"); }
    public static void adMobInitializeBanner(String a) { HostRecorder.record("adMobInitializeBanner", a); }
    public static void adMobHideBanner() { HostRecorder.record("adMobHideBanner"); }
    public static void startAirPushSmartAds() { HostRecorder.record("startAirPushSmartAds"); }
    public static void initAppNextInterstitial() { HostRecorder.record("initAppNextInterstitial"); }
    public static void showAppNextInterstitial() { HostRecorder.record("showAppNextInterstitial"); }
    public static void flurryAdsInitializeAds() { HostRecorder.record("flurryAdsInitializeAds"); }
    public static void flurryAdsFetchAdsForSpace(String a) { HostRecorder.record("flurryAdsFetchAdsForSpace", a); }
    public static void flurryAdsDisplayAdsForSpace(String a) { HostRecorder.record("flurryAdsDisplayAdsForSpace", a); }
    public static void initHZInterstitial(String a, int b) { HostRecorder.record("initHZInterstitial", a, b); }
    public static void showHZInterstitial(String a) { HostRecorder.record("showHZInterstitial", a); }
    public static void initHZIncentivizedAd() { HostRecorder.record("initHZIncentivizedAd"); }
    public static void showHZIncentivizedAd() { HostRecorder.record("showHZIncentivizedAd"); }
    public static void IM_InitInterstitial(String a, long b) { HostRecorder.record("IM_InitInterstitial", a, b); }
    public static void IM_InitBanner(String a, long b) { HostRecorder.record("IM_InitBanner", a, b); }
    public static void startLeadBoltServices(String a) { HostRecorder.record("startLeadBoltServices", a); }
    public static void hideLeadBoltBannerAd() { HostRecorder.record("hideLeadBoltBannerAd"); }
    public static void showMobileCoreInterstitial() { HostRecorder.record("showMobileCoreInterstitial"); }
    public static void initializePHInterstial(String a) { HostRecorder.record("initializePHInterstial", a); }
    public static void initStartAppInterstitial() { HostRecorder.record("initStartAppInterstitial"); }
    public static void showStartAppInterstitial() { HostRecorder.record("showStartAppInterstitial"); }
    public static void initializeVungle(String a) { HostRecorder.record("initializeVungle", a); }
    public static void playVungleAd() { HostRecorder.record("playVungleAd"); }
    public static void playIncentivizedVungleAd() { HostRecorder.record("playIncentivizedVungleAd"); }
    public static void GASendEvent(String a, String b, String c) { HostRecorder.record("GASendEvent", a, b, c); }

    public static boolean isApplicationInstalled(String packageName) {
        HostRecorder.record("isApplicationInstalled", packageName);
        return installedPackage.equals(packageName);
    }

    public static int NetworkIsPresent() {
        HostRecorder.record("NetworkIsPresent");
        return networkStatus;
    }
}
