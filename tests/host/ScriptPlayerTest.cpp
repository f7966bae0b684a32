#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "FakeEngine.h"
#include "ScriptPlayer.h"

using namespace host;

namespace {

// Plays frames of 1/10 s until the player stops; returns the last status.
ScriptPlayer::Status play(const std::string& text, FakeEngine& engine, int maxFrames = 100) {
    Script script = parseScript(text);
    EXPECT_TRUE(script.ok()) << script.error;
    ScriptPlayer player(script, engine, "out");
    ScriptPlayer::Status status = ScriptPlayer::Status::Running;
    for (engine.frame = 0; engine.frame < maxFrames; ++engine.frame) {
        const double now = engine.frame * 0.1;
        status = player.beforeStep(now);
        if (status != ScriptPlayer::Status::Running) break;
        status = player.afterStep(now);
        if (status != ScriptPlayer::Status::Running) break;
    }
    return status;
}

} // namespace

TEST(ScriptPlayer, TapsLiftNextFrameDragsMoveEveryFrameAndOutputsFollowTheFrame) {
    FakeEngine engine;
    const auto status = play("0.2 tap @button\n"
                             "0.2 key back\n" // waits for the tap's finger
                             "0.5 drag 0,0 40,80 0.4\n"
                             "0.5 shot a.png\n"
                             "1.2 dump sub/d.json\n"
                             "1.2 quit\n",
                             engine);
    EXPECT_EQ(status, ScriptPlayer::Status::Finished);
    const std::vector<std::string> expected = {
        "2: down 0 10,20", "3: up 0 10,20",           "3: back",
        "5: down 0 0,0",   "5: shot out/a.png",       "6: move 0 10,20",
        "7: move 0 20,40", "8: move 0 30,60",         "9: move 0 40,80",
        "9: up 0 40,80",   "12: dump out/sub/d.json",
    };
    EXPECT_EQ(engine.events, expected);
}

TEST(ScriptPlayer, MissingNodesAndFailedWritesStopTheRunWithTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"0 tap 1,1\n0.3 tap @ghost\n", "script line 2: no visible node named 'ghost'"},
        {"0.1 drag @button @ghost 1\n", "script line 1: no visible node named 'ghost'"},
        {"0.1 shot fail.png\n", "script line 1: could not write out/fail.png"},
        {"0 tap 1,1\n0.2 wait @ghost 0.5\n",
         "script line 2: wait: no visible node named 'ghost' within 0.5 s"},
        // In the background the app gets no touches and no keys; a finger goes down once.
        {"0 pause\n0.1 tap 1,1\n", "script line 2: the app is paused: resume it first"},
        {"0 pause\n0.1 key back\n", "script line 2: the app is paused: resume it first"},
        {"0 down 1,1 3\n0.1 down 2,2 3\n", "script line 2: finger 3 is already down"},
        {"0 down 1,1\n0.1 tap 2,2\n", "script line 2: finger 0 is already down"},
    };
    for (const Case& c : cases) {
        FakeEngine engine;
        Script script = parseScript(c.script);
        ScriptPlayer player(script, engine, "out");
        ScriptPlayer::Status status = ScriptPlayer::Status::Running;
        for (int f = 0; f < 20 && status == ScriptPlayer::Status::Running; ++f) {
            status = player.beforeStep(f * 0.1);
            if (status == ScriptPlayer::Status::Running) status = player.afterStep(f * 0.1);
        }
        EXPECT_EQ(status, ScriptPlayer::Status::Failed) << c.script;
        EXPECT_EQ(player.error(), c.error);
    }
}

// A gesture holds back the input of its own finger only: another finger's lines run meanwhile,
// while keys still wait for every finger to be up.
TEST(ScriptPlayer, FingersPlayAtOnceAndKeysWaitForAllOfThem) {
    FakeEngine engine;
    const auto status = play("0.1 drag 0,0 30,0 0.3\n"
                             "0.1 down @button 1\n"
                             "0.2 tap 5,5 2\n"
                             "0.2 tap 6,6\n" // finger 0: after its drag
                             "0.2 key back\n"
                             "0.3 cancel 7,7 1\n",
                             engine);
    EXPECT_EQ(status, ScriptPlayer::Status::Finished);
    const std::vector<std::string> expected = {
        "1: down 0 0,0",  "1: down 1 10,20", "2: move 0 10,0", "2: down 2 5,5",
        "3: move 0 20,0", "3: up 2 5,5",     "4: move 0 30,0", "4: up 0 30,0",
        "4: down 0 6,6",  "5: up 0 6,6",     "5: back",        "5: cancel 1 7,7",
    };
    EXPECT_EQ(engine.events, expected);
}

// A second pause (or resume) in a row reaches the app once.
TEST(ScriptPlayer, PauseAndResumeReachTheAppOnceEach) {
    FakeEngine engine;
    EXPECT_EQ(play("0.1 pause\n0.1 pause\n0.3 resume\n0.3 resume\n0.4 tap 1,1\n", engine),
              ScriptPlayer::Status::Finished);
    const std::vector<std::string> expected = {"1: pause", "3: resume", "4: down 0 1,1",
                                               "5: up 0 1,1"};
    EXPECT_EQ(engine.events, expected);
}

TEST(ScriptPlayer, WaitHoldsUntilTheNodeShowsAndLaterLinesCountFromThen) {
    FakeEngine engine;
    const auto status = play("0.1 wait @late\n"
                             "+0.2 tap @late\n"
                             "+0.1 shot a.png\n"
                             "2.0 wait @button 0\n" // already there: no hold
                             "+0 key back\n",
                             engine);
    EXPECT_EQ(status, ScriptPlayer::Status::Finished);
    // Found at 0.7 s instead of 0.1 s: every later line moves by 0.6 s.
    const std::vector<std::string> expected = {"9: down 0 10,20", "10: up 0 10,20",
                                               "10: shot out/a.png", "26: back"};
    EXPECT_EQ(engine.events, expected);
}

TEST(ScriptPlayer, EndOfScriptFinishesOnceTheLastGestureIsDone) {
    FakeEngine engine;
    EXPECT_EQ(play("0 tap 5,5\n", engine), ScriptPlayer::Status::Finished);
    EXPECT_EQ(engine.frame, 1);
    EXPECT_EQ(engine.events.back(), "1: up 0 5,5");
}

TEST(ScriptPlayer, TouchesByPointThatBeginOnAnAvoidedNodeAreLeftOut) {
    FakeEngine engine;
    Script script = parseScript("0.1 tap 10,20\n"           // on the button: left out
                                "0.2 drag 5,25 60,60 0.1\n" // begins on it: left out
                                "0.3 tap 30,20\n"           // beside it
                                "0.5 tap @button\n");       // by name: a script means it
    script.avoid = {"button"};
    ScriptPlayer player(script, engine, "out");
    for (engine.frame = 0; engine.frame < 10; ++engine.frame) {
        player.beforeStep(engine.frame * 0.1);
        player.afterStep(engine.frame * 0.1);
    }
    const std::vector<std::string> expected = {"3: down 0 30,20", "4: up 0 30,20",
                                               "5: down 0 10,20", "6: up 0 10,20"};
    EXPECT_EQ(engine.events, expected);
    EXPECT_EQ(player.skippedCount(), 2u);
    EXPECT_TRUE(player.done());
}

TEST(ScriptPlayer, GuidedTouchesPickANodeWhenTheyRunAndDragsOnAToolTakeTheirTime) {
    FakeEngine engine;
    engine.targets = {
        {0, 0, 100, 100, NodeTarget::Other, "background"},
        {10, 10, 20, 20, NodeTarget::Item, "playButton"},
        {50, 50, 10, 10, NodeTarget::Tool, "yesButton"}, // avoided: never picked
        {60, 60, 40, 20, NodeTarget::Tool, "brush"},
    };
    Script script;
    script.avoid = {"yesButton"};
    auto guided = [](float pick, float fallbackX) {
        Target t;
        t.guided = true;
        t.pick = pick;
        t.u = 0.5f;
        t.v = 0.25f;
        t.x = fallbackX;
        t.y = 1;
        return t;
    };
    auto command = [](double time, CommandKind kind, Target from, Target to = {}) {
        ScriptCommand c;
        c.time = time;
        c.kind = kind;
        c.target = from;
        c.to = to;
        return c;
    };
    // Taps pick among items and tools (playButton and brush, 8 each while fresh), a drag's start
    // the same with the brush at 16, its end among every node but the background, which covers
    // the screen.
    script.commands = {command(0.1, CommandKind::Tap, guided(0.1f, 0)),
                       command(0.3, CommandKind::Drag, guided(0.9f, 0), guided(0.1f, 0)),
                       command(0.9, CommandKind::Tap, guided(0.5f, 7))};
    // Begun on the tool, the drag takes half a second instead of none; the tap after it keeps
    // its gap.
    script.commands[1].toolSeconds = 0.5;
    ScriptPlayer player(script, engine, "out");
    for (engine.frame = 0; engine.frame < 18; ++engine.frame) {
        if (engine.frame == 8) engine.targets.clear(); // nothing to aim at: the fallback point
        player.beforeStep(engine.frame * 0.1);
        player.afterStep(engine.frame * 0.1);
    }
    ASSERT_EQ(engine.events.size(), 11u);
    EXPECT_EQ(engine.events[0], "1: down 0 20,15"); // playButton, a quarter up its box
    EXPECT_EQ(engine.events[2], "3: down 0 80,65"); // brush
    EXPECT_EQ(engine.events[3].substr(0, 8), "4: move ");
    EXPECT_EQ(engine.events[7], "8: move 0 20,15");
    EXPECT_EQ(engine.events[8], "8: up 0 20,15"); // ended on playButton
    EXPECT_EQ(engine.events[9], "14: down 0 7,1");
    EXPECT_EQ(engine.events[10], "15: up 0 7,1");
    const std::set<std::string> touched = {"FakeScene/brush", "FakeScene/playButton"};
    EXPECT_EQ(player.coverage().nodesTouched(), touched);
    EXPECT_EQ(player.coverage().screens(), std::set<std::string>{"FakeScene"});
    EXPECT_EQ(player.coverage().firstSeen().at("FakeScene"), 1u);
}

// While tools show, a guided back key mostly taps where its target says instead.
TEST(ScriptPlayer, AGuidedBackKeyWaitsForTheScenesWorkAndTapsInstead) {
    FakeEngine engine;
    engine.targets = {{10, 10, 20, 20, NodeTarget::Item, "playButton"}};
    Script script = parseScript("0.1 key back\n0.3 key back\n");
    for (ScriptCommand& c : script.commands) {
        c.target.guided = true;
        c.target.pick = 0.1f;
    }
    ScriptPlayer player(script, engine, "out");
    for (engine.frame = 0; engine.frame < 6; ++engine.frame) {
        if (engine.frame == 2)
            engine.targets.push_back({60, 60, 40, 20, NodeTarget::Tool, "brush"});
        player.beforeStep(engine.frame * 0.1);
        player.afterStep(engine.frame * 0.1);
    }
    const std::vector<std::string> expected = {"1: back", "3: down 0 20,20", "4: up 0 20,20"};
    EXPECT_EQ(engine.events, expected);
    EXPECT_EQ(player.heldBackCount(), 1u);
}

TEST(ScriptPlayer, ARubReachesItsEndInAThirdOfItsTimeThenScrubsRoundItAndLiftsThere) {
    FakeEngine engine;
    Script script = parseScript("0 drag 0,0 300,300 1.2\n");
    script.commands[0].rubRadius = 20;
    ScriptPlayer player(script, engine, "out");
    for (engine.frame = 0; engine.frame < 16; ++engine.frame) {
        player.beforeStep(engine.frame * 0.1);
        player.afterStep(engine.frame * 0.1);
    }
    std::vector<std::pair<float, float>> moves;
    for (const std::string& e : engine.events) {
        int frame = 0, x = 0, y = 0;
        if (std::sscanf(e.c_str(), "%d: move 0 %d,%d", &frame, &x, &y) == 3)
            moves.emplace_back(x, y);
    }
    ASSERT_EQ(moves.size(), 12u);
    EXPECT_EQ(moves[3], std::make_pair(300.0f, 300.0f)); // a third of the way in time: there
    float left = 0, right = 0, below = 0, above = 0;
    for (size_t i = 4; i < moves.size(); ++i) {
        const float dx = moves[i].first - 300, dy = moves[i].second - 300;
        EXPECT_TRUE(std::abs(dx) <= 20 && std::abs(dy) <= 20) << i; // the square round the end
        left = std::min(left, dx);
        right = std::max(right, dx);
        below = std::min(below, dy);
        above = std::max(above, dy);
    }
    // To and fro on both sides of the end, across and up and down.
    EXPECT_TRUE(left < -10 && right > 10 && below < -10 && above > 10)
        << left << " " << right << " " << below << " " << above;
    EXPECT_EQ(engine.events.back(), "12: up 0 300,300");
}

// A menu activates the item a finger lifts on: a drag by point onto the avoided button must not
// end there (the guided monkey's drag from the exit dialog's no onto its yes ended the game).
TEST(ScriptPlayer, TouchesByPointThatWouldLiftOnAnAvoidedNodeAreCancelled) {
    FakeEngine engine;
    Script script = parseScript("0.1 drag 60,60 10,20 0.1\n"     // ends on the button
                                "0.5 drag 60,60 30,30 0.1\n"     // ends beside it
                                "0.9 drag @button 10,20 0.1\n"); // a script means it
    script.avoid = {"button"};
    ScriptPlayer player(script, engine, "out");
    for (engine.frame = 0; engine.frame < 14; ++engine.frame) {
        player.beforeStep(engine.frame * 0.1);
        player.afterStep(engine.frame * 0.1);
    }
    std::vector<std::string> ends;
    for (const std::string& e : engine.events) {
        if (e.find("up") != std::string::npos || e.find("cancel") != std::string::npos)
            ends.push_back(e.substr(e.find(' ') + 1));
    }
    const std::vector<std::string> expected = {"cancel 0 10,20", "up 0 30,30", "up 0 10,20"};
    EXPECT_EQ(ends, expected);
    EXPECT_EQ(player.cancelledCount(), 1u);
}

// What the report page lists: each file once, at its last take, with the line that wrote it.
TEST(ScriptPlayer, OutputsAreListedOncePerFileAtTheirLastTake) {
    FakeEngine engine;
    Script script = parseScript("0.2 shot a.png\n+0 dump a.json\n+0.1 shot b.png\n"
                                "+0.3 shot a.png\n+0.1 quit\n");
    ASSERT_TRUE(script.ok()) << script.error;
    ScriptPlayer player(script, engine, "out");
    player.setScriptName("walk.txt");
    for (engine.frame = 0; engine.frame < 20; ++engine.frame) {
        const double now = engine.frame * 0.1;
        if (player.beforeStep(now) != ScriptPlayer::Status::Running ||
            player.afterStep(now) != ScriptPlayer::Status::Running)
            break;
    }
    const std::vector<RunRecord::Output>& outputs = player.outputs();
    ASSERT_EQ(outputs.size(), 3u);
    const struct {
        bool shot;
        const char* file;
        const char* where;
        double time;
    } expected[] = {{false, "a.json", "walk.txt line 2", 0.2},
                    {true, "b.png", "walk.txt line 3", 0.3},
                    {true, "a.png", "walk.txt line 4", 0.6}};
    for (size_t i = 0; i < outputs.size(); ++i) {
        EXPECT_EQ(outputs[i].shot, expected[i].shot) << i;
        EXPECT_EQ(outputs[i].file, expected[i].file) << i;
        EXPECT_EQ(outputs[i].where, expected[i].where) << i;
        EXPECT_NEAR(outputs[i].time, expected[i].time, 1e-9) << i;
        EXPECT_EQ(outputs[i].scene, "FakeScene") << i;
    }
}
