package org.glamzy.adstest;

import java.util.ArrayList;
import java.util.List;

/** Calls that reached the test host, in order; strings quoted, longs marked with L. */
public final class HostRecorder {
    private static final List<String> calls = new ArrayList<>();

    private HostRecorder() {}

    public static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append(", ");
            Object arg = args[i];
            if (arg instanceof String) {
                line.append('"').append(arg).append('"');
            } else if (arg instanceof Long) {
                line.append(arg).append('L');
            } else {
                line.append(arg);
            }
        }
        calls.add(line.append(')').toString());
    }

    /** Returns the recorded calls, one a line, and forgets them. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
