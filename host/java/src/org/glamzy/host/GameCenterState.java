package org.glamzy.host;

/**
 * The simulated Google Play games account: the configured "EMAIL:TOKEN", and whether the
 * connected answer has been given yet (the platform reports signed in only after connecting).
 */
public final class GameCenterState {
    private static String email;
    private static String token;
    private static boolean connected;

    private GameCenterState() {}

    /** Takes "EMAIL:TOKEN"; null or anything else means not signed in. True when signed in. */
    static synchronized boolean configure(String signedIn) {
        email = null;
        token = null;
        connected = false;
        if (signedIn == null) return false;
        int colon = signedIn.indexOf(':');
        if (colon <= 0 || colon == signedIn.length() - 1) {
            System.err.println("[host] sign-in setting is not EMAIL:TOKEN, staying signed out");
            return false;
        }
        email = signedIn.substring(0, colon);
        token = signedIn.substring(colon + 1);
        return true;
    }

    static synchronized void answer(boolean nowConnected) { connected = nowConnected; }

    public static synchronized boolean isSignedIn() { return connected; }

    public static synchronized String email() { return connected ? email : null; }

    public static synchronized String token() { return connected ? token : null; }
}
