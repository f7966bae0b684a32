#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptPlayer.h"

using namespace host;

namespace {

// Records what the player does, frame by frame.
class FakeEngine : public EngineControl {
public:
    void touch(Phase phase, int id, float x, float y) override {
        static const char* names[] = {"down", "move", "up", "cancel"};
        record(std::string(names[phase]) + " " + std::to_string(id) + " " + point(x, y));
    }
    void backKey() override { record("back"); }
    void menuKey() override { record("menu"); }
    bool screenshot(const std::string& path) override {
        record("shot " + path);
        return path.find("fail") == std::string::npos;
    }
    bool dump(const std::string& path) override {
        record("dump " + path);
        return true;
    }
    bool findNode(const std::string& name, float& x, float& y) override {
        // "late" shows from frame 7 on, at the same place as "button".
        if (name != "button" && !(name == "late" && frame >= 7)) return false;
        x = 10;
        y = 20;
        return true;
    }
    // "button" covers 0..20 x 10..30 around its centre.
    bool findNodeBox(const std::string& name, float box[4]) override {
        if (name != "button") return false;
        box[0] = 0;
        box[1] = 10;
        box[2] = 20;
        box[3] = 20;
        return true;
    }

    static std::string point(float x, float y) {
        return std::to_string(int(x)) + "," + std::to_string(int(y));
    }
    void record(const std::string& event) {
        events.push_back(std::to_string(frame) + ": " + event);
    }

    int frame = 0;
    std::vector<std::string> events;
};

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
