package org.glamzy.engine;

import org.glamzy.popupstest.Calls;

/** The host activity's link opener. */
public final class EngineActivity {
    private EngineActivity() {}

    public static void openURL(String url) { Calls.record("openURL", url); }
}
