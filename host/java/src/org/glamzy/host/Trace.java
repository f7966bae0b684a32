package org.glamzy.host;

import java.io.BufferedWriter;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.util.Locale;

/**
 * The run's trace: one JSON object per line. Java writes its own lines (every host call, every
 * callback it sends, every simulated outcome); the C++ host appends its lines through write().
 * Without an open file every write is dropped.
 */
public final class Trace {
    /** Seconds of game time, set by the C++ host once per frame; read by any thread. */
    public static volatile double gameSeconds;

    private static Writer out;

    private Trace() {}

    /** Called once per frame: also sends the simulated answers due by then before returning. */
    public static void setGameSeconds(double seconds) {
        gameSeconds = seconds;
        SimulatedNetworks.advance(seconds);
    }

    /** Starts a new trace file (truncating an old one); false when it cannot be created. */
    public static synchronized boolean open(String path) {
        close();
        try {
            out = new BufferedWriter(
                    new OutputStreamWriter(new FileOutputStream(path), StandardCharsets.UTF_8));
            return true;
        } catch (IOException | RuntimeException e) {
            System.err.println("[host] trace: cannot open " + path + ": " + e.getMessage());
            return false;
        }
    }

    public static synchronized void close() {
        if (out == null) return;
        try {
            out.close();
        } catch (IOException e) {
            System.err.println("[host] trace: close failed: " + e.getMessage());
        }
        out = null;
    }

    /** Appends one complete JSON line as given, flushed at once so a crash loses nothing. */
    public static synchronized void write(String jsonLine) {
        if (out == null || jsonLine == null) return;
        try {
            out.write(jsonLine);
            out.write('\n');
            out.flush();
        } catch (IOException e) {
            System.err.println("[host] trace: write failed: " + e.getMessage());
        }
    }

    /** A host method was called: kind "host". */
    public static void call(String className, String method, Object... args) {
        record("host", className, method, null, args);
    }

    /** A host method was called and answered a non-secret value. */
    public static void callResult(String className, String method, Object result, Object... args) {
        record("host", className, method, result, args);
    }

    /** The host is about to call a native callback of the library: kind "callback". */
    public static void callback(String className, String method, Object... args) {
        record("callback", className, method, null, args);
    }

    /** Something the desktop host did on its own (an ad shown, a file saved): kind "event". */
    public static void event(String className, String method, Object... args) {
        record("event", className, method, null, args);
    }

    private static void record(
            String kind, String className, String method, Object result, Object[] args) {
        StringBuilder line = new StringBuilder(96);
        line.append("{\"t\": ").append(formatSeconds(gameSeconds));
        line.append(", \"kind\": ");
        Json.appendString(line, kind);
        line.append(", \"class\": ");
        Json.appendString(line, className);
        line.append(", \"method\": ");
        Json.appendString(line, method);
        line.append(", \"args\": [");
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            Json.appendValue(line, args[i]);
        }
        line.append(']');
        if (result != null) {
            line.append(", \"result\": ");
            Json.appendValue(line, result);
        }
        line.append('}');
        write(line.toString());
    }

    private static String formatSeconds(double seconds) {
        // Not-a-number or infinite times are not JSON numbers.
        if (Double.isNaN(seconds) || Double.isInfinite(seconds)) return "0";
        return String.format(Locale.ROOT, "%.3f", seconds);
    }
}
