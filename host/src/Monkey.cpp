#include "Monkey.h"

#include <algorithm>
#include <iterator>
#include <random>

namespace host {

Script monkeyScript(int events, uint32_t seed, int width, int height, bool guided) {
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<>(lo, hi)(rng);
    };
    auto chance = [&](double p) { return uniform(0, 1) < p; };
    auto point = [&]() {
        Target t;
        t.x = static_cast<float>(uniform(0, width));
        t.y = static_cast<float>(uniform(0, height));
        return t;
    };
    // Most guided touches aim at a node; the point stays for when no node is there.
    auto aimed = [&](double share) {
        Target t = point();
        if (guided && chance(share)) {
            t.guided = true;
            t.pick = static_cast<float>(uniform(0, 1));
            // Well inside the box: its edges often belong to a neighbour.
            t.u = static_cast<float>(uniform(0.2, 0.8));
            t.v = static_cast<float>(uniform(0.2, 0.8));
        }
        return t;
    };
    constexpr double kFrame = 1.0 / 60.0;
    // Up to three fingers at once, guided: one touch in five is finger 1's or 2's.
    constexpr int kMonkeyFingers = 3;
    constexpr double kOtherFingerShare = 0.2;
    Script script;
    // The exit dialog's yes ends the game, which would end most runs long before their last
    // event; the dialog itself, and its no, stay in play.
    script.avoid = {"yesButton"};
    double time = 0.5; // let the first scene settle
    // When each finger is free again: a gap after its last gesture ends. Another finger's
    // touches may start meanwhile, so a drag can be under way while a second finger taps.
    double freeAt[kMonkeyFingers] = {};
    for (int i = 0; i < events; ++i) {
        ScriptCommand c;
        c.line = i + 1;
        // No menu key: the game quits on it, which would end nearly every run within a few
        // dozen events. Scripts still send it.
        // Back keys: 2 %; guided, 6 %, but held (a tap instead) while the scene shows tools, all
        // but one in 200, so a run stays long enough in a scene to finish its work (every scene
        // has a back key that leaves it).
        const int roll = std::uniform_int_distribution<>(0, guided ? 999 : 99)(rng);
        const int backs = guided ? 60 : 2, backsAndTaps = guided ? 600 : 68;
        if (roll < backs) {
            c.kind = CommandKind::KeyBack;
            // Guided, it carries the tap it becomes when held (GuidedAim::pressesBack).
            if (guided) c.target = aimed(1.0);
        } else if (roll < backsAndTaps) {
            c.kind = CommandKind::Tap;
            c.target = aimed(0.8);
        } else {
            c.kind = CommandKind::Drag;
            c.target = aimed(0.8);
            c.to = aimed(0.7);
            c.seconds = uniform(0.05, 0.5);
            // Half the guided drags rub at their end a while, as a child scrubs a face.
            if (guided && chance(0.5)) {
                c.seconds = uniform(0.5, 2.0);
                c.rubRadius = static_cast<float>(uniform(15, 60));
            }
            // Begun on a tool, a drag rubs long enough to wash, paint or pluck a good part.
            if (guided) {
                c.toolSeconds = uniform(1.5, 4.0);
                c.toolRubRadius = static_cast<float>(uniform(60, 200));
            }
        }
        // Guided, some touches are another finger's, while finger 0 may still be down.
        if (guided && c.kind != CommandKind::KeyBack && chance(kOtherFingerShare))
            c.finger = std::uniform_int_distribution<>(1, kMonkeyFingers - 1)(rng);
        // A key comes once every finger is up (the player would hold it until then anyway).
        const double free = c.kind == CommandKind::KeyBack
                                ? *std::max_element(std::begin(freeAt), std::end(freeAt))
                                : freeAt[c.finger];
        c.time = std::max(time, free);
        script.commands.push_back(c);
        // Gaps of 2 to 12 frames; a drag's own time comes on top for its finger.
        const double gap = kFrame * std::uniform_int_distribution<>(2, 12)(rng);
        freeAt[c.finger] = c.time + c.seconds + gap;
        time = c.time + gap;
    }
    time = std::max(time, *std::max_element(std::begin(freeAt), std::end(freeAt)));
    ScriptCommand quit;
    quit.time = time + 0.5;
    quit.kind = CommandKind::Quit;
    quit.line = events + 1;
    script.commands.push_back(quit);
    return script;
}

} // namespace host
