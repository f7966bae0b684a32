package org.glamzy.host;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.io.PrintStream;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/** Set-up of the desktop host, called by the C++ host program before the game starts. */
public final class DesktopHost {
    private static final String CLASS = "org/glamzy/host/DesktopHost";

    private static String dataDir = ".";
    private static String backendUrl;
    /** Rules of the ads file's form from the command line, applied after the file's own. */
    private static List<String> ruleOverrides = List.of();
    /** Gallery files handed out: a photo is written after its frame, so it may not exist yet. */
    private static final Set<String> galleryNames = new HashSet<>();

    private DesktopHost() {}

    /**
     * Implemented by the C++ host, from any thread: takes the last rendered frame to be written as
     * PNG at path; true when taken in hand, and the outcome then comes through screenshotDone.
     */
    public static native boolean nativeSaveScreenshot(String path);

    /**
     * Sets the data directory, the backend URL (null: no network), the account ("EMAIL:TOKEN",
     * null: signed out) and the ads file (null: every network fills); starts the simulator.
     */
    public static void configure(String dataDir, String backendUrl, String signedIn, String adsFile) {
        synchronized (DesktopHost.class) {
            DesktopHost.dataDir = dataDir != null ? dataDir : ".";
            DesktopHost.backendUrl = backendUrl != null && !backendUrl.isEmpty() ? backendUrl : null;
        }
        boolean account = GameCenterState.configure(signedIn);
        AdRules rules = AdRules.load(adsFile);
        synchronized (DesktopHost.class) {
            rules.addLines(ruleOverrides, "command line");
        }
        SimulatedNetworks.start(rules, account);
    }

    /**
     * Rules that the next configure adds after the ads file's, one a line in the file's form
     * ("installed PKG", "signin never"); null or empty: none.
     */
    public static synchronized void setRuleOverrides(String lines) {
        ruleOverrides = lines == null || lines.isEmpty() ? List.of() : List.of(lines.split("\n"));
    }

    /** Loads the game library into this VM, so its exported callbacks bind to the natives. */
    public static boolean loadLibrary(String path) {
        try {
            System.load(path);
            return true;
        } catch (UnsatisfiedLinkError | SecurityException e) {
            System.err.println("[host] cannot load " + path + ": " + e.getMessage());
            return false;
        }
    }

    /**
     * What the host classes print on System.out (their reports of host calls) is appended to the
     * file, beside the game's log, and still printed when `echo`; their errors stay on System.err.
     * False when it cannot be opened.
     */
    public static boolean logOutputTo(String path, boolean echo) {
        try {
            OutputStream file = new FileOutputStream(path, true);
            OutputStream target = echo ? new Tee(file, System.out) : file;
            System.setOut(new PrintStream(target, true, "UTF-8"));
            return true;
        } catch (IOException | SecurityException e) {
            System.err.println("[host] cannot write " + path + ": " + e.getMessage());
            return false;
        }
    }

    /** Writes to two streams. */
    private static final class Tee extends OutputStream {
        private final OutputStream first, second;

        Tee(OutputStream first, OutputStream second) {
            this.first = first;
            this.second = second;
        }

        @Override public void write(int b) throws IOException {
            first.write(b);
            second.write(b);
        }

        @Override public void write(byte[] b, int off, int len) throws IOException {
            first.write(b, off, len);
            second.write(b, off, len);
        }

        @Override public void flush() throws IOException {
            first.flush();
            second.flush();
        }
    }

    /** Stops the simulator; answers still pending are dropped. */
    public static void shutdown() { SimulatedNetworks.stop(); }

    public static synchronized boolean hasNetwork() { return backendUrl != null; }

    /**
     * The gallery save off the game's thread, on the simulator's (in step with the game clock, so
     * runs repeat); at once when there is no simulator. The game does not wait for it.
     */
    public static void saveScreenshotSoon(String prefix) {
        if (!SimulatedNetworks.soon(() -> saveScreenshot(prefix))) saveScreenshot(prefix);
    }

    /**
     * Called by the C++ host on the game's thread once a photo's file is written (failure null)
     * or has failed: the trace says what happened, not what was asked.
     */
    public static void screenshotDone(String path, String failure) {
        if (failure == null) Trace.event(CLASS, "screenshotSaved", path);
        else Trace.event(CLASS, "screenshotFailed", path, failure);
    }

    /** Saves the current frame as <data-dir>/gallery/<prefix>-<n>.png with the first free n. */
    public static void saveScreenshot(String prefix) {
        File gallery;
        synchronized (DesktopHost.class) {
            gallery = new File(dataDir, "gallery");
        }
        if (!gallery.isDirectory() && !gallery.mkdirs()) {
            Trace.event(CLASS, "screenshotFailed", gallery.getPath(), "cannot create the folder");
            System.err.println("[host] cannot create " + gallery);
            return;
        }
        String name = safeName(prefix);
        File file;
        int n = 1;
        synchronized (DesktopHost.class) {
            do {
                file = new File(gallery, name + "-" + n++ + ".png");
            } while (file.exists() || galleryNames.contains(file.getPath()));
            galleryNames.add(file.getPath());
        }
        try {
            if (!nativeSaveScreenshot(file.getPath()))
                Trace.event(CLASS, "screenshotFailed", file.getPath(), "no frame to take");
        } catch (UnsatisfiedLinkError e) {
            Trace.event(CLASS, "screenshotUnavailable", file.getPath());
        }
    }

    /** The prefix comes from the game; keep it a plain file name. */
    private static String safeName(String prefix) {
        if (prefix == null || prefix.isEmpty()) return "screenshot";
        return prefix.replaceAll("[^A-Za-z0-9_-]", "_");
    }
}
