package engine.test;

// Stands in for the host application's Java side in the native bridge tests.
public final class JniHost {
    private static String last = "";

    private JniHost() {}

    public static void record(String text, int number, long wide) {
        last = text + "|" + number + "|" + wide;
    }

    public static void recordNothing() {
        last = "called";
    }

    public static String last() {
        return last;
    }

    public static boolean isEven(int number) {
        return number % 2 == 0;
    }

    public static int networkStatus() {
        return 2;
    }

    public static String echo(String text) {
        return text;
    }

    public static int length(String text) {
        return text.length();
    }

    public static int codePoints(String text) {
        return text.codePointCount(0, text.length());
    }

    public static String nothing() {
        return null;
    }

    public static void fail(String why) {
        throw new IllegalStateException(why);
    }

    public static boolean failBool() {
        throw new IllegalStateException("no answer");
    }

    public static String failString() {
        throw new IllegalStateException("no text");
    }

    private static native void tick(int index);

    // Calls the native tick from a Java thread, `count` times.
    public static void startTicker(final int count) {
        new Thread(() -> {
            for (int i = 0; i < count; ++i) {
                tick(i);
            }
        }, "ticker").start();
    }
}
