package com.android.googleplayservices;

// Stand-in for the host's Google Play games class; the test sets what it answers.
public class GameCenter {
    private static boolean signedIn = false;
    private static String email = null;
    private static String token = null;

    public static void configure(boolean isSignedIn, String userEmail, String userToken) {
        signedIn = isSignedIn;
        email = userEmail;
        token = userToken;
    }

    public static boolean isSignedIn() {
        if (com.brivoapps.AdNetworks.AdsHandler.throwing) throw new IllegalStateException("down");
        return signedIn;
    }
    public static String getUserEmailAddress() { return email; }
    public static String getUserGPAuthToken() { return token; }

    // The host's way back into the library (a key and the data, as the phone's class declares it);
    // it must resolve to the exported function.
    private static native void cloudDataReceived(int key, String data);

    public static boolean deliverCloudData(String library, String data) {
        System.load(library);
        cloudDataReceived(1, data);
        return true;
    }
}
