package org.glamzy.engine;

import org.glamzy.host.Trace;

/** The engine's host activity; on the desktop a link is only shown, not opened. */
public final class EngineActivity {
    private static final String CLASS = "org/glamzy/engine/EngineActivity";

    private EngineActivity() {}

    public static void openURL(String url) {
        Trace.call(CLASS, "openURL", url);
        System.out.println("[host] open " + url);
    }
}
