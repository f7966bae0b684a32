package org.glamzy.host;

/** Sends one callback into the library: traced first, and harmless when no library binds it. */
public final class NativeCall {
    private NativeCall() {}

    /** The native call itself, so callers can pass a lambda over the declared native method. */
    public interface Body {
        void run();
    }

    public static void send(String className, String method, Body call, Object... args) {
        Trace.callback(className, method, args);
        try {
            call.run();
        } catch (UnsatisfiedLinkError e) {
            Trace.event(className, "callbackUnbound", method);
            System.err.println("[host] " + method + ": no native implementation bound");
        }
    }
}
