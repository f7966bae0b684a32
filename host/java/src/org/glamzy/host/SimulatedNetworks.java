package org.glamzy.host;

import com.brivoapps.AdNetworks.AdsHandler;

/**
 * The desktop stand-in for the ad network SDKs and the sign-in service: requests come in from the
 * host classes, answers go back through the library's callbacks from the simulator thread, in step
 * with the game clock (Trace.setGameSeconds).
 */
public final class SimulatedNetworks {
    private static final String ADS = "com/brivoapps/AdNetworks/AdsHandler";

    private static AdRules rules = AdRules.defaults();
    private static AdSimulator simulator;

    private SimulatedNetworks() {}

    /** An interstitial is requested (prepared, or shown when show is set). */
    public static void interstitial(
            String className, int network, String knownPlacement, boolean show, boolean rewarded) {
        AdRules.Rule rule;
        synchronized (SimulatedNetworks.class) {
            rule = rules.interstitial(network, knownPlacement);
        }
        String placement = knownPlacement != null ? knownPlacement
                : rule.placement != null            ? rule.placement
                                                    : AdRules.DEFAULT_PLACEMENT;
        schedule(rule.delay, () -> {
            if (!rule.fill) {
                NativeCall.send(ADS, "interstitialFailedToLoad",
                        () -> AdsHandler.interstitialFailedToLoad(network, placement), network,
                        placement);
                return;
            }
            Trace.event(className, show ? "adShown" : "adLoaded", network, placement);
            if (show && rewarded) NativeCall.send(ADS, "rewardUser", AdsHandler::rewardUser);
        });
    }

    /** A banner is requested: it reports loaded or failed. */
    public static void banner(int network) {
        AdRules.Rule rule;
        synchronized (SimulatedNetworks.class) {
            rule = rules.banner(network);
        }
        schedule(rule.delay, () -> {
            if (rule.fill)
                NativeCall.send(ADS, "bannerLoaded", () -> AdsHandler.bannerLoaded(network), network);
            else
                NativeCall.send(ADS, "bannerFailedToLoad",
                        () -> AdsHandler.bannerFailedToLoad(network), network);
        });
    }

    public static synchronized boolean isInstalled(String packageName) {
        return packageName != null && rules.isInstalled(packageName);
    }

    /** Replaces the rules, drops pending answers and schedules the sign-in answer. */
    static void start(AdRules newRules, boolean connected) {
        stop();
        synchronized (SimulatedNetworks.class) {
            rules = newRules;
            simulator = new AdSimulator();
        }
        if (newRules.signInNever()) return;
        schedule(newRules.signInDelay(), () -> {
            GameCenterState.answer(connected);
            NativeCall.send(ADS, "signInStatus", () -> AdsHandler.signInStatus(connected ? 0 : 1),
                    connected ? 0 : 1);
        });
    }

    /** The game clock reached seconds: the answers due by then are sent before this returns. */
    static void advance(double seconds) {
        AdSimulator target;
        synchronized (SimulatedNetworks.class) {
            target = simulator;
        }
        if (target != null) target.advance(seconds);
    }

    static void stop() {
        AdSimulator old;
        synchronized (SimulatedNetworks.class) {
            old = simulator;
            simulator = null;
        }
        if (old != null) old.stop();
    }

    /**
     * Runs work on the simulator thread in the next advance(), as a phone's app does what a call
     * asked on a thread of its own while the game goes on; false, and nothing runs, without a
     * simulator.
     */
    static boolean soon(Runnable work) {
        AdSimulator target;
        synchronized (SimulatedNetworks.class) {
            target = simulator;
        }
        if (target == null) return false;
        target.after(0, work);
        return true;
    }

    private static void schedule(double delay, Runnable answer) {
        AdSimulator target;
        synchronized (SimulatedNetworks.class) {
            target = simulator;
        }
        if (target != null) target.after(delay, answer);
    }
}
