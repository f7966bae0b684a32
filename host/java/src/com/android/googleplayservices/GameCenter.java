package com.android.googleplayservices;

import org.glamzy.host.GameCenterState;
import org.glamzy.host.Trace;

/** Google Play games services as the game asks them; the desktop account is the configured one. */
public final class GameCenter {
    private static final String CLASS = "com/android/googleplayservices/GameCenter";

    private GameCenter() {}

    /** Cloud save data for a key (exported by the library, which ignores it). */
    public static native void cloudDataReceived(int key, String data);

    public static boolean isSignedIn() {
        boolean signedIn = GameCenterState.isSignedIn();
        Trace.callResult(CLASS, "isSignedIn", signedIn);
        return signedIn;
    }

    // The answers are account secrets: traced without them.
    public static String getUserEmailAddress() {
        Trace.call(CLASS, "getUserEmailAddress");
        return GameCenterState.email();
    }

    public static String getUserGPAuthToken() {
        Trace.call(CLASS, "getUserGPAuthToken");
        return GameCenterState.token();
    }
}
