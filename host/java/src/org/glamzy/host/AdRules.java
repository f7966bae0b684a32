package org.glamzy.host;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Locale;
import java.util.Set;

/**
 * What the simulated ad networks and services answer, read from the ads file (format in
 * docs/host-java.md). Bad lines are reported on stderr and skipped; without a file every network
 * fills after the default delay.
 */
final class AdRules {
    static final double DEFAULT_DELAY = 0.5;
    /** Reported for a failure when neither the call nor the rule names a placement. */
    static final String DEFAULT_PLACEMENT = "game_start";

    /** One answer: fill (no failure callback) or fail, after a delay in game seconds. */
    static final class Rule {
        final int network;
        final String placement; // null: any placement
        final boolean fill;
        final double delay;

        Rule(int network, String placement, boolean fill, double delay) {
            this.network = network;
            this.placement = placement;
            this.fill = fill;
            this.delay = delay;
        }
    }

    private final List<Rule> interstitials = new ArrayList<>();
    private final List<Rule> banners = new ArrayList<>();
    private final Set<String> installed = new HashSet<>();
    private double signInDelay = DEFAULT_DELAY;
    /** The sign-in is never answered (a games service that hangs). */
    private boolean signInNever;

    static AdRules defaults() { return new AdRules(); }

    static AdRules load(String path) {
        AdRules rules = new AdRules();
        if (path == null) return rules;
        List<String> lines;
        try {
            lines = Files.readAllLines(Paths.get(path), StandardCharsets.UTF_8);
        } catch (IOException | RuntimeException e) {
            System.err.println("[host] ads file " + path + " unreadable, using defaults: " + e);
            return rules;
        }
        rules.addLines(lines, "ads file " + path);
        return rules;
    }

    /** Adds rules given as lines of the ads file's form; bad ones are reported and skipped. */
    void addLines(List<String> lines, String origin) {
        for (int i = 0; i < lines.size(); ++i) {
            String problem = parseLine(lines.get(i));
            if (problem != null)
                System.err.println("[host] " + origin + ":" + (i + 1) + " ignored: " + problem);
        }
    }

    /** The rule for an interstitial request; placement is null when the call does not reveal it. */
    Rule interstitial(int network, String placement) {
        Rule anyPlacement = null;
        for (Rule r : interstitials) {
            if (r.network != network) continue;
            if (placement == null) return r;
            if (placement.equals(r.placement)) return r;
            if (r.placement == null && anyPlacement == null) anyPlacement = r;
        }
        return anyPlacement != null ? anyPlacement : new Rule(network, null, true, DEFAULT_DELAY);
    }

    Rule banner(int network) {
        for (Rule r : banners)
            if (r.network == network) return r;
        return new Rule(network, null, true, DEFAULT_DELAY);
    }

    boolean isInstalled(String packageName) { return installed.contains(packageName); }

    double signInDelay() { return signInDelay; }

    boolean signInNever() { return signInNever; }

    /** Parses one line into the rules; returns what is wrong with it, or null. */
    private String parseLine(String raw) {
        int hash = raw.indexOf('#');
        String line = (hash >= 0 ? raw.substring(0, hash) : raw).trim();
        if (line.isEmpty()) return null;
        String[] f = line.split("\\s+");
        switch (f[0].toLowerCase(Locale.ROOT)) {
        case "banner":
            return parseAnswer(f, 1, false, banners);
        case "signin":
            if (f.length != 2) return "expected: signin <delay>|never";
            signInNever = f[1].equalsIgnoreCase("never");
            if (signInNever) return null;
            Double delay = parseDelay(f[1]);
            if (delay == null) return "bad delay '" + f[1] + "'";
            signInDelay = delay;
            return null;
        case "installed":
            if (f.length != 2) return "expected: installed <package>";
            installed.add(f[1]);
            return null;
        default:
            return parseAnswer(f, 0, true, interstitials);
        }
    }

    private static String parseAnswer(String[] f, int first, boolean allowPlacement, List<Rule> into) {
        int fields = f.length - first;
        if (fields < 3 || fields > (allowPlacement ? 4 : 3))
            return allowPlacement ? "expected: <networkId> fill|fail <delay> [placement]"
                                  : "expected: banner <networkId> fill|fail <delay>";
        int network;
        try {
            network = Integer.parseInt(f[first]);
        } catch (NumberFormatException e) {
            return "bad network id '" + f[first] + "'";
        }
        String answer = f[first + 1].toLowerCase(Locale.ROOT);
        if (!answer.equals("fill") && !answer.equals("fail"))
            return "expected fill or fail, got '" + f[first + 1] + "'";
        Double delay = parseDelay(f[first + 2]);
        if (delay == null) return "bad delay '" + f[first + 2] + "'";
        String placement = fields == 4 ? f[first + 3] : null;
        into.add(new Rule(network, placement, answer.equals("fill"), delay));
        return null;
    }

    private static Double parseDelay(String text) {
        try {
            double d = Double.parseDouble(text);
            return d >= 0 && !Double.isInfinite(d) ? d : null;
        } catch (NumberFormatException e) {
            return null;
        }
    }
}
