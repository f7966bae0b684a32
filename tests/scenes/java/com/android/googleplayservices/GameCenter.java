package com.android.googleplayservices;

/** Test double of the games-service class: signed in or not, as the test sets it. */
public final class GameCenter {
    private static boolean signedIn;

    private GameCenter() {}

    public static void setSignedIn(boolean value) { signedIn = value; }

    public static boolean isSignedIn() { return signedIn; }

    public static String getUserEmailAddress() { return signedIn ? "kid@example.com" : null; }

    public static String getUserGPAuthToken() { return signedIn ? "token-1" : null; }
}
