package org.glamzy.popupstest;

import java.util.ArrayList;
import java.util.List;

/** Host calls made by the popups, as "method|arg|arg...", in order. */
public final class Calls {
    private static final List<String> calls = new ArrayList<>();

    private Calls() {}

    public static synchronized void record(String method, String... args) {
        StringBuilder line = new StringBuilder(method);
        for (String arg : args) line.append('|').append(arg);
        calls.add(line.toString());
    }

    /** The calls since the last take, one a line. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
