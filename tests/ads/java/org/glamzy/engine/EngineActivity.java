package org.glamzy.engine;

import org.glamzy.adstest.HostRecorder;

public final class EngineActivity {
    private EngineActivity() {}

    public static void openURL(String url) { HostRecorder.record("openURL", url); }
}
