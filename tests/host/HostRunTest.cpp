// Runs the host program headless over the demo game and checks what it leaves behind.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <jansson.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/HostProcess.h"
#include "support/Json.h"

namespace fs = std::filesystem;

namespace {

using testsupport::findNamed;
using testsupport::JsonPtr;
using testsupport::jsonText;
using testsupport::loadJson;

using testsupport::readAll;

using RunResult = testsupport::CommandResult;

// Each test works in a folder of its own holding the script, the shots, the data and the trace.
// The host runs there as a child process, and the checks rest on its exit status, its output and
// the files it leaves. A second run in the same test finds the data folder as the first left it,
// so tests that need a first launch empty it themselves.
class HostRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("glamzy_host_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder kept by an earlier failed run may have
        // the same name.
        fs::remove_all(dir);
        // Creating the subfolders also creates dir itself, which has to exist before a test writes
        // its script or ads file there.
        fs::create_directories(dir / "shots");
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // The extra options come after the fixture's own, so a test can name --trace, --shots or
    // --data-dir a second time and expect the later value to count. An empty script adds no
    // --script at all, which leaves room for --seconds, --monkey or a --script given in extra.
    RunResult run(const std::string& script, const std::string& extra = "",
                  const std::string& library = GLAMZY_DEMO_LIBRARY) {
        std::string arguments = "--headless --library " + library + " --data-dir " +
                                (dir / "data").string() + " --shots " + (dir / "shots").string() +
                                " --trace " + (dir / "trace.jsonl").string() + " " + extra;
        if (!script.empty()) {
            // The stream is a temporary that closes at the end of this statement, so the whole
            // script is on disk before the host starts.
            std::ofstream(dir / "script.txt") << script;
            arguments += " --script " + (dir / "script.txt").string();
        }
        return testsupport::runHost(GLAMZY_HOST_PROGRAM, arguments);
    }

    // The returned pointers own their documents. Anything taken out of a line is borrowed and
    // lasts as long as this vector, so callers keep the vector in a variable while they use it.
    std::vector<JsonPtr> traceLines() {
        // Every line must be JSON: the loader leaves out any that is not.
        std::vector<JsonPtr> lines = testsupport::loadJsonLines(dir / "trace.jsonl");
        // Counting the raw lines exposes what the loader dropped: 40 lines in the file with one
        // cut short give 39 documents, and the comparison fails.
        std::istringstream in(readAll(dir / "trace.jsonl"));
        size_t count = 0;
        for (std::string line; std::getline(in, line);)
            ++count;
        EXPECT_EQ(lines.size(), count) << "a trace line is not JSON";
        return lines;
    }

    fs::path dir;
};

// Jansson reads a missing key or a value that is not a number as 0, so an expectation close to 0
// would not show that the key exists.
double number(json_t* object, const char* key) {
    return json_number_value(json_object_get(object, key));
}

} // namespace

// A plus sign counts from the start of the command before, not from its end: tap at 0.5, drag at
// 0.7, back at 1.7, menu at 1.8, shot and dump at 1.9, quit at 2.0. The half second the drag lasts
// is not added.
TEST_F(HostRun, ScriptDrivesTheGameAndLeavesDumpTraceAndScreenshot) {
    const RunResult r = run("0.5 tap 100,200\n"
                            "+0.2 drag 300,300 500,700 0.5\n"
                            "+1 key back\n"
                            "+0.1 key menu\n"
                            "+0.1 shot menu.png\n"
                            "+0 dump menu.json\n"
                            "+0.1 quit\n",
                            "--now-ms 1700000000000 --seed 5");
    ASSERT_EQ(r.status, 0) << r.output;

    JsonPtr dump = loadJson(dir / "shots/menu.json");
    ASSERT_TRUE(dump) << readAll(dir / "shots/menu.json");
    EXPECT_EQ(jsonText(dump.get(), "scene"), "DemoLayer");
    json_t* window = json_object_get(dump.get(), "window");
    EXPECT_DOUBLE_EQ(json_number_value(json_array_get(window, 0)), 768);
    EXPECT_DOUBLE_EQ(json_number_value(json_array_get(window, 1)), 1024);
    const double time = number(dump.get(), "time");
    EXPECT_NEAR(time, 1.9, 0.05); // the dump runs after the frame starting at 1.9 s
    // At sixty frames a second 1.9 s is frame 114, so the bound leaves a few frames of slack.
    EXPECT_GT(json_integer_value(json_object_get(dump.get(), "frame")), 110);

    // The marker follows the finger: it sits where the drag ended, in window points.
    json_t* root = json_object_get(dump.get(), "root");
    // Nodes found from here on are borrowed from dump, which has to outlive them.
    ASSERT_TRUE(root);
    EXPECT_EQ(jsonText(root, "type"), "Scene");
    json_t* marker = findNamed(root, "marker");
    ASSERT_TRUE(marker);
    EXPECT_NEAR(number(marker, "x"), 500, 0.5);
    EXPECT_NEAR(number(marker, "y"), 700, 0.5);
    json_t* bbox = json_object_get(marker, "bbox");
    // The box starts with its left edge and has its width third: a marker 40 wide centred on 500
    // begins at 500 - 20 = 480.
    EXPECT_NEAR(json_number_value(json_array_get(bbox, 0)), 480, 0.5);
    EXPECT_NEAR(json_number_value(json_array_get(bbox, 2)), 40, 0.5);
    json_t* spinner = findNamed(root, "spinner");
    ASSERT_TRUE(spinner);
    EXPECT_EQ(jsonText(spinner, "type"), "TexturedQuad");
    EXPECT_EQ(json_integer_value(json_object_get(spinner, "actions")), 1);
    // One turn takes four seconds, so 1.9 s gives 360 x 1.9 / 4 = 171 degrees. A frame turns it by
    // 1.5 degrees, which makes the tolerance two frames.
    EXPECT_NEAR(number(spinner, "rotation"), 360.0 * time / 4.0, 3.0);

    json_t* state = json_object_get(dump.get(), "sceneState");
    ASSERT_TRUE(json_is_object(state));
    // The tap and the drag are one touch each, hence two begins and two ends.
    EXPECT_EQ(json_integer_value(json_object_get(state, "touchesBegan")), 2);
    EXPECT_EQ(json_integer_value(json_object_get(state, "touchesEnded")), 2);
    // Half a second of dragging is 30 frames; one fewer is accepted for the frame in which the
    // finger goes down or up.
    EXPECT_GE(json_integer_value(json_object_get(state, "moves")), 29); // one per drag frame
    EXPECT_EQ(json_integer_value(json_object_get(state, "backKeys")), 1);
    EXPECT_EQ(json_integer_value(json_object_get(state, "menuKeys")), 1);
    json_t* game = json_object_get(dump.get(), "game");
    EXPECT_TRUE(json_is_true(json_object_get(game, "demo")));
    // The system clock starts at --now-ms and runs with game time.
    const double clock = json_number_value(json_object_get(game, "clockMillis"));
    // 1.9 s into the run the clock should read about 1700000001900; 20 ms is a little more than
    // one frame.
    EXPECT_NEAR(clock - 1700000000000.0, time * 1000, 20);

    SDL_Surface* shot = IMG_Load((dir / "shots/menu.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // After conversion a pixel is four bytes whatever format the PNG was stored in, so the loop
    // below can read it as one 32-bit value.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 768);
    EXPECT_EQ(rgba->h, 1024);
    std::set<uint32_t> colours;
    for (int y = 0; y < rgba->h; y += 8) {
        // The pitch is in bytes and may be larger than four times the width, so the row's address
        // is worked out on a byte pointer before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(rgba->pixels) +
                                                            y * rgba->pitch);
        // Every eighth pixel both ways gives 96 x 128 samples, enough to tell a drawn scene from a
        // blank or single-coloured frame.
        for (int x = 0; x < rgba->w; x += 8)
            colours.insert(row[x]);
    }
    EXPECT_GT(colours.size(), 4u);
    // The conversion made a second surface, so both have to be freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);

    const std::vector<JsonPtr> lines = traceLines();
    ASSERT_FALSE(lines.empty());
    bool sceneRun = false;
    double previous = 0;
    for (const JsonPtr& line : lines) {
        EXPECT_TRUE(json_is_number(json_object_get(line.get(), "t")));
        EXPECT_FALSE(jsonText(line.get(), "kind").empty());
        // Lines of the same frame may share a time, but time must not run backwards; the tiny
        // allowance absorbs floating-point rounding.
        EXPECT_GE(number(line.get(), "t") + 1e-9, previous);
        previous = number(line.get(), "t");
        if (jsonText(line.get(), "kind") == "scene") {
            // Assigned rather than accumulated, so the last scene line in the trace decides the
            // result.
            sceneRun =
                jsonText(line.get(), "op") == "run" && jsonText(line.get(), "scene") == "DemoLayer";
        }
    }
    EXPECT_TRUE(sceneRun);
    EXPECT_EQ(jsonText(lines.back().get(), "kind"), "end");
    EXPECT_EQ(json_integer_value(json_object_get(lines.back().get(), "status")), 0);
}

// The script's own quit is at 10 s, a time without a plus sign being absolute. An end line before
// 1 s can therefore only come from the button tapped at 0.2 s.
TEST_F(HostRun, TapByNameHitsTheNodeAndTheGameMayEndTheRun) {
    const RunResult r = run("0.2 tap @quitButton\n10 quit\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("the game ended"), std::string::npos) << r.output;
    const std::vector<JsonPtr> lines = traceLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(number(lines.back().get(), "t"), 1.0);
}

// Two fingers reach the game as two touches, through the renderer's natives; while the script
// holds the app in the background no frame is stepped, so game time stands still until resume.
TEST_F(HostRun, FingersAreTouchesOfTheirOwnAndAPauseHoldsGameTime) {
    // The script's clock goes on during the pause while game time does not. The pause comes at 1.0
    // s and the first dump at 2.0 s, still showing game time 1.0; the resume is at 2.0 s as well,
    // so the dump half a second later shows 1.5.
    const RunResult r = run("0.5 down 100,200 1\n"
                            "+0.1 down 300,300 2\n"
                            "+0.1 move 400,500 2\n"
                            "+0.1 up 400,500 2\n"
                            "+0.1 up 100,200 1\n"
                            "+0.1 pause\n"
                            "+1 dump paused.json\n"
                            "+0 resume\n"
                            "+0.5 dump resumed.json\n"
                            "+0 quit\n");
    ASSERT_EQ(r.status, 0) << r.output;
    JsonPtr paused = loadJson(dir / "shots/paused.json");
    JsonPtr resumed = loadJson(dir / "shots/resumed.json");
    ASSERT_TRUE(paused && resumed) << r.output;
    json_t* state = json_object_get(paused.get(), "sceneState");
    EXPECT_EQ(json_integer_value(json_object_get(state, "touchesBegan")), 2);
    EXPECT_EQ(json_integer_value(json_object_get(state, "touchesEnded")), 2) << "one per finger";
    // Finger 1 stays where it went down, so the one move belongs to finger 2.
    EXPECT_EQ(json_integer_value(json_object_get(state, "moves")), 1);
    EXPECT_NEAR(number(paused.get(), "time"), 1.0, 0.05) << "paused at 1 s, dumped at 2 s";
    EXPECT_NEAR(number(resumed.get(), "time"), 1.5, 0.05);
}

// Status 2 is kept for scripts that cannot be read or carried out, whether the trouble shows while
// parsing, as with an unknown command, or during play, as with a node that is not there.
TEST_F(HostRun, ScriptErrorsEndWithStatusTwoAndSayWhy) {
    struct Case {
        const char* script;
        const char* message;
        const char* extra;
    };
    // Line numbers in the messages count from one. The last case has an empty script so that run()
    // adds none and the path in extra is the one the host tries to read.
    const Case cases[] = {
        {"0 tap 1,1\n1 hop 2,2\n", "line 2: unknown command 'hop'", ""},
        {"0 key home\n", "line 1: unknown key 'home'", ""},
        {"0.1 tap @noSuchNode\n", "no visible node named 'noSuchNode'", ""},
        {"0.1 shot no-such-dir/x.png\n", "could not write", ""},
        {"0.1 shot ../escaped.png\n", "line 1: output file '../escaped.png' must stay inside", ""},
        {"0.1 tap 99999,-99999\n", "line 1: point 99999,-99999 is outside the 768x1024 window", ""},
        {"1e308 quit\n", "line 1: time 1e308 is past a day of game time", ""},
        {"", "cannot read the script", "--script /nonexistent-dir/script.txt"},
    };
    // The cases share one folder, and EXPECT lets the remaining ones run after a mismatch.
    for (const Case& c : cases) {
        const RunResult r = run(c.script, c.extra);
        EXPECT_EQ(r.status, 2) << c.script << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    // Seen from the shots folder, "../escaped.png" would land here.
    EXPECT_FALSE(fs::exists(dir / "escaped.png")) << "nothing is written outside --shots";
}

// A device, a FIFO-like endless file, a folder or a huge file named where the host wants one of
// its inputs ends the run at once, with the name and the reason and a non-zero status.
TEST_F(HostRun, NamedFilesThatAreNotWhatTheySeemEndTheRunWithAMessage) {
    std::ofstream(dir / "plain.txt") << "not a folder";
    std::ofstream(dir / "huge.txt") << "0.1 quit\n";
    // Growing the file to 2 MiB takes it past the host's limit of 1048576 bytes. It still begins
    // with a valid command, so the refusal has to come from its size and not from its first line.
    fs::resize_file(dir / "huge.txt", 2 * 1024 * 1024);
    const std::string folder = (dir / "data").string();
    const std::string plain = (dir / "plain.txt").string();
    const std::string huge = (dir / "huge.txt").string();
    // A bad script or include ends with status 2, a bad trace, ads file, data folder or shots
    // folder with status 1. The message must give the reason too, since the status alone does not
    // tell the cases apart.
    const struct {
        std::string script; // empty: the extra options name it
        std::string extra;
        int status;
        std::string message;
    } cases[] = {
        {"", "--script /dev/zero", 2, "cannot read the script /dev/zero: not a regular file"},
        {"", "--script " + folder, 2, "cannot read the script " + folder + ": not a regular file"},
        {"", "--script " + huge, 2, "larger than 1048576 bytes"},
        {"0 include /dev/zero\n", "", 2, "include: cannot read '/dev/zero': not a regular file"},
        {"0 include " + huge + "\n", "", 2, "larger than"},
        {"0.1 quit\n", "--trace /dev/full", 1,
         "cannot use the trace /dev/full: not a regular file"},
        {"0.1 quit\n", "--ads /dev/zero", 1,
         "cannot use the ads file /dev/zero: not a regular file"},
        {"0.1 quit\n", "--data-dir " + plain, 1,
         "cannot use the data folder " + plain + ": not a folder"},
        {"0.1 quit\n", "--shots " + plain, 1, "cannot use the shots folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra + c.script);
        const RunResult r = run(c.script, c.extra);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    // The file was handed over as data folder and as shots folder, and neither attempt may have
    // changed it.
    EXPECT_EQ(readAll(dir / "plain.txt"), "not a folder");
}

// With no script, the time limit alone ends the run: one second is exactly 60 stepped frames, not
// 59 or 61.
TEST_F(HostRun, SecondsLimitStepsSixtyFramesASecond) {
    const RunResult r = run("", "--seconds 1");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<JsonPtr> lines = traceLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(jsonText(lines.back().get(), "kind"), "end");
    EXPECT_EQ(json_integer_value(json_object_get(lines.back().get(), "frames")), 60);
}

// No script here either; the random events drive the demo. An end line in last place shows that
// the run closed its trace in order instead of breaking off.
TEST_F(HostRun, MonkeyEndsCleanly) {
    const RunResult r = run("", "--monkey 2000 --seed 3");
    EXPECT_EQ(r.status, 0) << r.output;
    const std::vector<JsonPtr> lines = traceLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(jsonText(lines.back().get(), "kind"), "end");
}

TEST_F(HostRun, TheGameRunsUnderTheHostAndLeavesItsDump) {
#ifndef GLAMZY_GAME_LIBRARY
    // The macro is also the library's path, so the body below cannot compile without it. Skipping
    // here keeps the test in the list, with the reason.
    GTEST_SKIP() << "the game library is not built";
#else
    const RunResult r = run("1 shot game.png\n+0 dump game.json\n+0.5 quit\n",
                            "--now-ms 1766000000000 --seed 1", GLAMZY_GAME_LIBRARY);
    ASSERT_EQ(r.status, 0) << r.output;
    JsonPtr dump = loadJson(dir / "shots/game.json");
    ASSERT_TRUE(dump);
    EXPECT_TRUE(json_is_object(json_object_get(dump.get(), "root")));
    EXPECT_EQ(jsonText(dump.get(), "scene"), "LoadingScene") << "the game opens on the splash";
    json_t* promo = json_object_get(json_object_get(dump.get(), "game"), "crossPromo");
    EXPECT_TRUE(json_is_true(json_object_get(promo, "loadingScene")));
    // Jansson's null check is false for a key that is not there, so serverGames must be present
    // and hold an explicit null.
    EXPECT_TRUE(json_is_null(json_object_get(promo, "serverGames")));
    SDL_Surface* shot = IMG_Load((dir / "shots/game.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 768);
    EXPECT_EQ(shot->h, 1024);
    SDL_FreeSurface(shot);
    const std::vector<JsonPtr> lines = traceLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(jsonText(lines.back().get(), "kind"), "end");
    // Not signed in by default: the games service answers "failed".
    bool signedOut = false;
    for (const JsonPtr& line : lines) {
        if (jsonText(line.get(), "method") == "signInStatus") {
            // The first argument is the status: 1 is the failed answer expected here, 0 the
            // signed-in one that the account test below looks for. If there were several answers,
            // the last would count.
            signedOut =
                json_integer_value(json_array_get(json_object_get(line.get(), "args"), 0)) == 1;
        }
    }
    EXPECT_TRUE(signedOut);
#endif
}

// The shipped walk from the title screen into character selection, played by the real game.
TEST_F(HostRun, TheMenuScriptReachesCharacterSelection) {
#ifndef GLAMZY_GAME_LIBRARY
    GTEST_SKIP() << "the game library is not built";
#else
    const std::string script = readAll(fs::path(GLAMZY_SCRIPTS_DIR) / "menu-to-selection.txt");
    ASSERT_FALSE(script.empty());
    const RunResult r = run(script, "--now-ms 1766000000000 --seed 1", GLAMZY_GAME_LIBRARY);
    ASSERT_EQ(r.status, 0) << r.output;
    struct Step {
        const char* dump;
        const char* scene;
        const char* flag; // a sceneState flag that is true then, or null
    };
    const Step steps[] = {
        {"01-main-menu.json", "MainMenuScene", "privacyPopupOpen"},
        {"04-cards-in.json", "CharacterSelectionScene", nullptr},
        {"05-locked-notice.json", "CharacterSelectionScene", "bonusHintShown"},
        {"06-menu-column.json", "CharacterSelectionScene", "menuExpanded"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dump);
        JsonPtr dump = loadJson(dir / "shots" / step.dump);
        ASSERT_TRUE(dump);
        EXPECT_EQ(jsonText(dump.get(), "scene"), step.scene);
        json_t* state = json_object_get(dump.get(), "sceneState");
        ASSERT_TRUE(json_is_object(state));
        for (const char* flag : {"privacyPopupOpen", "bonusHintShown", "menuExpanded"}) {
            // Each flag is checked at each step, not just the one named: "06-menu-column.json"
            // wants menuExpanded true and the other two false, and a step with a null flag wants
            // all three false.
            const bool expected = step.flag && std::string(step.flag) == flag;
            EXPECT_EQ(json_is_true(json_object_get(state, flag)), expected) << flag;
        }
    }
    JsonPtr cards = loadJson(dir / "shots/04-cards-in.json");
    ASSERT_TRUE(cards);
    json_t* root = json_object_get(cards.get(), "root");
    // The data folder is new, so these are the locks of a first launch: cards 3 and 4 have one,
    // card 1 has none. Card 2 is left unchecked.
    for (const char* lock : {"lock_3", "lock_4"})
        EXPECT_NE(findNamed(root, lock), nullptr) << lock;
    EXPECT_EQ(findNamed(root, "lock_1"), nullptr);
    EXPECT_TRUE(fs::exists(dir / "shots/06-menu-column.png"));
#endif
}

// The demo that scripts/run plays without a display: every screen it promises is reached.
TEST_F(HostRun, TheDemoScriptWalksFromThePrivacyNoticeIntoTheFacialScene) {
#ifndef GLAMZY_GAME_LIBRARY
    GTEST_SKIP() << "the game library is not built";
#else
    const std::string script = readAll(fs::path(GLAMZY_SCRIPTS_DIR) / "demo.txt");
    ASSERT_FALSE(script.empty());
    // No seed or clock is passed, so the checks below stay with scenes and flags that do not
    // depend on either.
    const RunResult r = run(script, "", GLAMZY_GAME_LIBRARY);
    ASSERT_EQ(r.status, 0) << r.output;
    struct Step {
        const char* name; // the .json and .png of one screen
        const char* scene;
        const char* flag; // a sceneState member that is true then, or null
        const char* gone; // a member that is false or missing then, or null
    };
    const Step steps[] = {
        {"00-loading", "LoadingScene", nullptr, "movedOn"},
        {"00-play-game", "PlayGameScene", nullptr, "menuExpanded"},
        {"01-main-menu-privacy", "MainMenuScene", "privacyPopupOpen", nullptr},
        {"02-main-menu", "MainMenuScene", nullptr, "privacyPopupOpen"},
        {"03-character-selection", "CharacterSelectionScene", nullptr, "menuExpanded"},
        {"04-menu-column", "CharacterSelectionScene", "menuExpanded", nullptr},
        {"05-facial-start", "SoapScene", nullptr, "progressBarShown"},
        {"06-shower", "SoapScene", "progressBarShown", nullptr},
        {"07-mask", "SoapScene", "progressBarShown", nullptr},
    };
    // Both files of a screen are required: the dump tells which state the game was in, the picture
    // that it was drawn.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::string name = step.name;
        JsonPtr dump = loadJson(dir / "shots" / (name + ".json"));
        ASSERT_TRUE(dump);
        EXPECT_EQ(jsonText(dump.get(), "scene"), step.scene);
        EXPECT_TRUE(fs::exists(dir / "shots" / (name + ".png")));
        json_t* state = json_object_get(dump.get(), "sceneState");
        ASSERT_TRUE(json_is_object(state));
        if (step.flag) {
            EXPECT_TRUE(json_is_true(json_object_get(state, step.flag))) << step.flag;
        }
        if (step.gone) {
            // A member that is absent is not true either, so this also holds in scenes that do not
            // report the flag at all.
            EXPECT_FALSE(json_is_true(json_object_get(state, step.gone))) << step.gone;
        }
    }
    // The mask was painted by the brush drag.
    JsonPtr mask = loadJson(dir / "shots/07-mask.json");
    ASSERT_TRUE(mask);
    // The shower and mask steps expect the same scene and the same flag; the stroke count is what
    // shows that the brush did something in between.
    EXPECT_GT(json_integer_value(
                  json_object_get(json_object_get(mask.get(), "sceneState"), "maskStrokes")),
              0);
#endif
}

#ifdef GLAMZY_GAME_LIBRARY
namespace {

// The trace line of that kind and method, or null.
json_t* findLine(const std::vector<JsonPtr>& lines, const char* kind, const char* method) {
    // The first match in trace order is returned. It is borrowed from the vector, so it must not
    // be used once the vector is gone.
    for (const JsonPtr& line : lines) {
        if (jsonText(line.get(), "kind") == kind && jsonText(line.get(), "method") == method) {
            return line.get();
        }
    }
    return nullptr;
}

} // namespace

// The scale follows the frame's height. At 480x800 the background becomes 0.75 x 800 = 600 wide,
// more than the frame, so its sides are cut off; at 1536x2048 it is 1536 wide and fits exactly.
TEST_F(HostRun, FrameSizeSetsTheContentScaleSoTheDesignScreenFillsTheFrame) {
    struct Case {
        const char* size;
        int width, height;
    };
    const Case cases[] = {{"480x800", 480, 800}, {"1536x2048", 1536, 2048}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Both sizes write the same file names, so the results have to be read before the next
        // pass overwrites them.
        const RunResult r = run("1 shot size.png\n+0 dump size.json\n+0.1 quit\n",
                                std::string("--seed 1 --size ") + c.size, GLAMZY_GAME_LIBRARY);
        ASSERT_EQ(r.status, 0) << r.output;
        JsonPtr dump = loadJson(dir / "shots/size.json");
        ASSERT_TRUE(dump);
        json_t* window = json_object_get(dump.get(), "window");
        EXPECT_DOUBLE_EQ(json_number_value(json_array_get(window, 0)), c.width);
        EXPECT_DOUBLE_EQ(json_number_value(json_array_get(window, 1)), c.height);
        // The 768x1024 background is scaled by the frame height over 1024.
        json_t* background = findNamed(json_object_get(dump.get(), "root"), "background");
        ASSERT_TRUE(background);
        json_t* bbox = json_object_get(background, "bbox");
        EXPECT_NEAR(json_number_value(json_array_get(bbox, 2)), 0.75 * c.height, 0.5);
        EXPECT_NEAR(json_number_value(json_array_get(bbox, 3)), c.height, 0.5);
        SDL_Surface* shot = IMG_Load((dir / "shots/size.png").c_str());
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->w, c.width);
        EXPECT_EQ(shot->h, c.height);
        SDL_FreeSurface(shot);
    }
}

TEST_F(HostRun, AccountAndAdRulesReachTheGameThroughTheJavaHost) {
    // The 8 that opens the rule comes back below as the first argument of
    // interstitialFailedToLoad, which ties the failure in the trace to this rule.
    std::ofstream(dir / "ads.txt") << "8 fail 0.2\n";
    // The backend is a loopback port on which the test starts no server, so the sign-in answer
    // checked below has to come from the host's own options.
    const RunResult r =
        run("0 wait @playNowButton\n+0.3 tap @playNowButton\n+2 tap @playButton\n+2.5 quit\n",
            "--seed 1 --backend http://127.0.0.1:9 --signed-in kid@example.com:tok123 "
            "--ads " +
                (dir / "ads.txt").string(),
            GLAMZY_GAME_LIBRARY);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<JsonPtr> lines = traceLines();
    json_t* signIn = findLine(lines, "callback", "signInStatus");
    ASSERT_TRUE(signIn);
    EXPECT_EQ(json_integer_value(json_array_get(json_object_get(signIn, "args"), 0)), 0);
    // AdMob shows the start interstitial after the selection opens; the rule makes it fail.
    json_t* failed = findLine(lines, "callback", "interstitialFailedToLoad");
    ASSERT_TRUE(failed);
    json_t* args = json_object_get(failed, "args");
    EXPECT_EQ(json_integer_value(json_array_get(args, 0)), 8);
    EXPECT_STREQ(json_string_value(json_array_get(args, 1)), "game_start");
    const std::string trace = readAll(dir / "trace.jsonl");
    // Searching the raw text covers every line and field of the trace at once, so neither the
    // account nor its token can slip in under a key nobody thought to check.
    EXPECT_EQ(trace.find("kid@example.com"), std::string::npos);
    EXPECT_EQ(trace.find("tok123"), std::string::npos);
}

// The rating page behind the gate: a first run reads the question, a second run with the same seed
// repeats it frame for frame and types the answer; without the option the page opens at the tap.
TEST_F(HostRun, WithTheParentalGateOptionTheRatingPageWaitsForTheAnswer) {
    const std::string options = "--now-ms 1766000000000 --seed 5";
    // The loading and play-game screens first, then the main menu and its privacy notice.
    const std::string opening = "0 wait @playNowButton\n+0.3 tap @playNowButton\n"
                                "+2 tap @acceptButton\n+1.8 tap @rateUsButton\n"
                                "+1.8 dump gate.json\n";
    // Counts the rateApp lines of the latest run, whose trace has replaced the one before. A
    // comparison adds 1 when it holds and 0 when it does not.
    auto rateApps = [&] {
        int n = 0;
        for (const JsonPtr& line : traceLines())
            n += jsonText(line.get(), "method") == "rateApp";
        return n;
    };
    // The opening taps the privacy notice's accept button, so later runs have to start from empty
    // data like the first, or that button would not be waiting for them.
    auto freshData = [&] {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
    };

    // The first run exists to read the question; it quits without answering, so no rating page may
    // have been opened.
    RunResult r = run(opening + "+0.1 quit\n", options + " --parental-gate", GLAMZY_GAME_LIBRARY);
    ASSERT_EQ(r.status, 0) << r.output;
    JsonPtr dump = loadJson(dir / "shots/gate.json");
    ASSERT_TRUE(dump);
    json_t* gate = json_object_get(json_object_get(dump.get(), "game"), "parentalGate");
    ASSERT_TRUE(json_is_object(gate));
    EXPECT_EQ(jsonText(gate, "state"), "asking");
    EXPECT_EQ(jsonText(gate, "display"), "0");
    int a = 0, b = 0;
    char sign = 0;
    // All three parts must be read. "12 + 7" gives 12, '+' and 7 and the answer 19; a sign other
    // than plus is taken as minus.
    ASSERT_EQ(std::sscanf(jsonText(gate, "question").c_str(), "%d %c %d", &a, &sign, &b), 3);
    const int answer = sign == '+' ? a + b : a - b;
    EXPECT_EQ(rateApps(), 0);

    freshData();
    std::string typing;
    // The index of a keypad button is the digit it types, so 19 becomes a tap on keypadButtons[1]
    // and then one on keypadButtons[9], 0.2 s apart.
    for (char digit : std::to_string(answer))
        typing += std::string("+0.2 tap @keypadButtons[") + digit + "]\n";
    r = run(opening + typing + "+0.2 tap @doneButton\n+0.2 dump result.json\n+3 quit\n",
            options + " --parental-gate", GLAMZY_GAME_LIBRARY);
    ASSERT_EQ(r.status, 0) << r.output;
    // The answer was worked out from the first run's question, so it fits this run only if the
    // question came up again. This check tells a changed question from a keypad that does not
    // work.
    EXPECT_EQ(
        jsonText(json_object_get(json_object_get(loadJson(dir / "shots/gate.json").get(), "game"),
                                 "parentalGate"),
                 "question"),
        jsonText(gate, "question"))
        << "the same seed asks the same question";
    JsonPtr result = loadJson(dir / "shots/result.json");
    ASSERT_TRUE(result);
    json_t* shown = json_object_get(json_object_get(result.get(), "game"), "parentalGate");
    EXPECT_EQ(jsonText(shown, "state"), "result");
    EXPECT_NE(findNamed(json_object_get(result.get(), "root"), "resultLabel"), nullptr);
    EXPECT_EQ(rateApps(), 1);

    freshData();
    r = run(opening + "+0.1 quit\n", options, GLAMZY_GAME_LIBRARY);
    ASSERT_EQ(r.status, 0) << r.output;
    // Replacing the document frees the first run's dump and with it the node gate points to, so
    // gate must not be used from here on.
    dump = loadJson(dir / "shots/gate.json");
    ASSERT_TRUE(dump);
    // Without the option the member is left out of the dump altogether, rather than reported in
    // some idle state.
    EXPECT_EQ(json_object_get(json_object_get(dump.get(), "game"), "parentalGate"), nullptr);
    EXPECT_EQ(rateApps(), 1) << "switched off, the page opens at the tap";
}

TEST_F(HostRun, TheSeedMakesTheGameRepeatFrameForFrame) {
    // The main menu's particles draw from the engine's random source; the privacy notice, which
    // would hide them, is accepted first.
    auto frameWithSeed = [&](int seed) {
        // Each run starts as a first launch, so only the seed differs.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        const RunResult r =
            run("0 wait @playNowButton\n+0.3 tap @playNowButton\n+1.0 tap @acceptButton\n"
                "+2.0 shot seed.png\n+0.1 quit\n",
                "--now-ms 1766000000000 --seed " + std::to_string(seed), GLAMZY_GAME_LIBRARY);
        // An ASSERT returns without a value and cannot stand in a lambda that returns a string, so
        // a failed run is reported here and the comparison goes on with whatever was read.
        EXPECT_EQ(r.status, 0) << r.output;
        return readAll(dir / "shots/seed.png");
    };
    // The picture is kept in memory because the next run writes to the same file name.
    const std::string first = frameWithSeed(9);
    ASSERT_FALSE(first.empty());
    // Whole PNG files are compared as bytes. EXPECT_TRUE on the comparison keeps a failure from
    // printing two binary files, which EXPECT_EQ would do.
    EXPECT_TRUE(first == frameWithSeed(9));
    EXPECT_FALSE(first == frameWithSeed(10));
}

namespace {

// The largest difference of one colour channel between two images of the same size; 256 when
// they cannot be compared.
int largestChannelDifference(const fs::path& a, const fs::path& b) {
    // A file that cannot be loaded gives a null pointer, which leaves its converted surface null
    // too and so skips the comparison.
    SDL_Surface* loaded[2] = {IMG_Load(a.c_str()), IMG_Load(b.c_str())};
    SDL_Surface* rgba[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        if (loaded[i]) rgba[i] = SDL_ConvertSurfaceFormat(loaded[i], SDL_PIXELFORMAT_RGBA32, 0);
    }
    // Two channel values differ by 255 at most, so 256 cannot be mistaken for a measured result
    // and exceeds any tolerance a caller might use.
    int largest = 256;
    if (rgba[0] && rgba[1] && rgba[0]->w == rgba[1]->w && rgba[0]->h == rgba[1]->h) {
        largest = 0;
        for (int y = 0; y < rgba[0]->h; ++y) {
            const auto* p = static_cast<const uint8_t*>(rgba[0]->pixels) + y * rgba[0]->pitch;
            const auto* q = static_cast<const uint8_t*>(rgba[1]->pixels) + y * rgba[1]->pitch;
            // Runs over bytes, four to a pixel, so alpha is compared as well. Going row by row
            // through each image's own pitch leaves padding out.
            for (int x = 0; x < rgba[0]->w * 4; ++x)
                largest = std::max(largest, std::abs(int(p[x]) - int(q[x])));
        }
    }
    // Reached on every path, including the one where just one of the images could be loaded, so
    // each pointer is checked before it is freed.
    for (int i = 0; i < 2; ++i) {
        if (rgba[i]) SDL_FreeSurface(rgba[i]);
        if (loaded[i]) SDL_FreeSurface(loaded[i]);
    }
    return largest;
}

} // namespace

// Drawing is for the eye only: the facial treatment plays the same whatever is drawn, and the
// frames a shot needs are drawn the same as when every frame is.
TEST_F(HostRun, TheFacialScriptPlaysTheSameWhateverTheRenderMode) {
    // Played where it lies: it includes its steps from beside it.
    const std::string script = (fs::path(GLAMZY_SCRIPTS_DIR) / "facial.txt").string();
    // "shots" has to come last. Its results are renamed to the name they already have, so they
    // stay in the folder a following run would write into.
    const char* const modes[] = {"all", "none", "shots"};
    for (const char* mode : modes) {
        // Saved progress from one mode would change how the next one plays, so each starts from
        // empty data.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        const RunResult r =
            run("", "--script " + script + " --now-ms 1766000000000 --seed 4 --render " + mode,
                GLAMZY_GAME_LIBRARY);
        ASSERT_EQ(r.status, 0) << mode << ": " << r.output;
        // Moves the results to a folder named after the mode, then makes an empty shots folder for
        // the next run. For the last mode both steps change nothing.
        fs::rename(dir / "shots", dir / mode);
        fs::create_directories(dir / "shots");
    }
    size_t dumps = 0, shots = 0;
    for (const auto& entry : fs::directory_iterator(dir / "all")) {
        const fs::path name = entry.path().filename();
        const std::string expected = readAll(entry.path());
        if (name.extension() == ".json") {
            ++dumps;
            // Equal text means equal times, positions and state, down to the last digit printed,
            // even with nothing drawn at all.
            EXPECT_EQ(readAll(dir / "none" / name), expected) << name;
            EXPECT_EQ(readAll(dir / "shots" / name), expected) << name;
        } else if (name.extension() == ".png") {
            ++shots;
            // A tint that repeats frame after frame is multiplied into a copy of its image,
            // which rounds a level or two apart from modulating it: such frames are near,
            // not equal.
            EXPECT_LE(largestChannelDifference(entry.path(), dir / "shots" / name), 3) << name;
            // Without drawing, a shot command still has to leave its file, but what is in the
            // picture is not compared.
            EXPECT_TRUE(fs::exists(dir / "none" / name)) << name;
        }
    }
    // Lower bounds on both counts, since a run that left no files would otherwise pass the loop
    // without a single comparison.
    EXPECT_GE(dumps, 7u);
    EXPECT_GE(shots, 8u);
}

// The trace's lines of one kind.
std::vector<json_t*> linesOfKind(const std::vector<JsonPtr>& lines, const std::string& kind) {
    // The pointers are borrowed, so the caller has to hold the trace in a variable of its own
    // rather than pass the result of traceLines() straight in.
    std::vector<json_t*> out;
    for (const JsonPtr& line : lines) {
        if (jsonText(line.get(), "kind") == kind) out.push_back(line.get());
    }
    return out;
}

std::set<std::string> screensOf(json_t* endLine) {
    std::set<std::string> out;
    size_t i;
    json_t* screen;
    // An end line without a screens array gives no iterations and so an empty set.
    json_array_foreach(json_object_get(endLine, "screens"), i, screen) {
        out.insert(json_string_value(screen));
    }
    return out;
}

TEST_F(HostRun, TheGuidedMonkeyTouchesMoreOfTheGameAndItsEndLineSaysWhat) {
    // Plays 3000 events from a first launch with the same seed, guided or not, and returns the
    // screens reached with the number of nodes touched. The guidance option is the one difference
    // between the two calls.
    auto monkey = [&](const std::string& guided) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        const RunResult r =
            run("", "--now-ms 1766000000000 --seed 5 --render none --monkey 3000 " + guided,
                GLAMZY_GAME_LIBRARY);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("glamzy: monkey reached"), std::string::npos) << r.output;
        const std::vector<JsonPtr> lines = traceLines();
        const std::vector<json_t*> ends = linesOfKind(lines, "end");
        EXPECT_EQ(ends.size(), 1u);
        // A lambda that returns a value cannot use ASSERT, so it leaves early by hand before
        // ends.back() is reached. 0LL keeps the pair the same type as the one returned at the end.
        if (ends.empty()) return std::make_pair(std::set<std::string>{}, 0LL);
        json_t* end = ends.back();
        EXPECT_GT(json_integer_value(json_object_get(end, "peakResidentKb")), 0);
        return std::make_pair(screensOf(end),
                              json_integer_value(json_object_get(end, "nodesTouched")));
    };
    const auto [plainScreens, plainNodes] = monkey("");
    const auto [guidedScreens, guidedNodes] = monkey("--guided");
    for (const char* screen :
         {"MainMenuScene", "CharacterSelectionScene", "SoapScene", "BrivoPrivacyPolicyX"}) {
        EXPECT_EQ(guidedScreens.count(screen), 1u) << screen;
    }
    // Plain events may happen to reach just as many screens, so a tie is accepted here. Nodes have
    // to show a clear lead: if the plain run touched 30, the guided one needs at least 41.
    EXPECT_GE(guidedScreens.size(), plainScreens.size());
    EXPECT_GT(guidedNodes, plainNodes + 10);
}

// A guided run gets through the whole game, make-up and end game included, in a small share of
// the soak's 20,000 events a run (this seed takes about 310); the end line says when each screen
// first showed.
TEST_F(HostRun, TheGuidedMonkeyReachesEveryScreenOfTheGameWellWithinItsEvents) {
    // Nearly four times the 310 or so events this seed takes, which leaves room for changes in the
    // game. The same constant limits the run and bounds the checks below.
    constexpr int kEvents = 1200;
    const RunResult r = run("",
                            "--now-ms 1766000000000 --seed 5 --render none --guided --monkey " +
                                std::to_string(kEvents),
                            GLAMZY_GAME_LIBRARY);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<JsonPtr> lines = traceLines();
    const std::vector<json_t*> ends = linesOfKind(lines, "end");
    ASSERT_EQ(ends.size(), 1u);
    json_t* events = json_object_get(ends[0], "screenEvents");
    // Gives -1 for a screen that did not show. The range check in the loop below rejects that
    // value, so the order comparisons at the end do not have to deal with it.
    auto firstSeen = [&](const char* screen) {
        json_t* event = json_object_get(events, screen);
        return event ? json_integer_value(event) : -1;
    };
    for (const char* screen :
         {"LoadingScene", "PlayGameScene", "MainMenuScene", "CharacterSelectionScene", "SoapScene",
          "MakeupScene", "EndGameScene", "DailyBonusBoard", "ExitDialog", "BrivoPrivacyPolicyX"}) {
        const long long event = firstSeen(screen);
        EXPECT_TRUE(event >= 1 && event <= kEvents) << screen << " at " << event;
        EXPECT_EQ(screensOf(ends[0]).count(screen), 1u) << screen;
    }
    // Events count from one, and the loading screen is already up at the first.
    EXPECT_EQ(firstSeen("LoadingScene"), 1);
    EXPECT_LT(firstSeen("SoapScene"), firstSeen("MakeupScene"));
    EXPECT_LT(firstSeen("MakeupScene"), firstSeen("EndGameScene"));
}

// Every visit of the selection after the first finds the same objects alive: the scenes left
// behind were freed with everything they made, makeover after makeover.
TEST_F(HostRun, LiveObjectsAreBackToTheSameCountAtEveryVisitOfTheSelection) {
    // The selection is reached once by the opening script and once more at the end of each of the
    // three makeovers, which makes four visits and three end-game scenes.
    const RunResult r = run("0 include " GLAMZY_SCRIPTS_DIR "/to-selection.txt\n"
                            "repeat 3\n"
                            "  +0 include " GLAMZY_SCRIPTS_DIR "/makeover-loop.txt\n"
                            "end\n"
                            "+1 quit\n",
                            "--now-ms 1766000000000 --seed 1 --render shots", GLAMZY_GAME_LIBRARY);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<long long> counts;
    std::vector<std::string> scenes;
    // Held in a variable because the lines picked by kind point into it.
    const std::vector<JsonPtr> lines = traceLines();
    for (json_t* line : linesOfKind(lines, "arrive")) {
        scenes.push_back(jsonText(line, "scene"));
        if (scenes.back() == "CharacterSelectionScene")
            counts.push_back(json_integer_value(json_object_get(line, "liveObjects")));
    }
    ASSERT_EQ(counts.size(), 4u) << ::testing::PrintToString(scenes);
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "EndGameScene"), 3);
    // Visit 2 is the reference for visits 3 and 4. The first is left out because objects that are
    // made once and then kept may still be missing from its count.
    for (size_t i = 2; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], counts[1]) << "visit " << i + 1;
    // A field that is absent reads as 0 at each visit and would pass the comparison above, so the
    // count itself must be positive.
    EXPECT_GT(counts[1], 0);
}

TEST_F(HostRun, StatsPrintFrameTimesByScene) {
    const RunResult r = run("0 wait @playNowButton\n+0.2 tap @playNowButton\n"
                            "+2.2 tap @acceptButton\n+1.5 tap @playButton\n+3 quit\n",
                            "--now-ms 1766000000000 --seed 1 --stats", GLAMZY_GAME_LIBRARY);
    ASSERT_EQ(r.status, 0) << r.output;
    double allMax = -1;
    for (const char* row :
         {"glamzy:   MainMenuScene", "glamzy:   CharacterSelectionScene", "glamzy:   all"}) {
        const size_t at = r.output.find(row);
        ASSERT_NE(at, std::string::npos) << row << " in " << r.output;
        // The columns after the label are the frame count, the median, the 99th percentile and the
        // maximum. A column that cannot be read is left at 0 or -1, which breaks the ordering
        // checked below.
        std::istringstream fields(r.output.substr(at + std::string(row).size()));
        long frames = 0;
        double p50 = -1, p99 = -1, max = -1;
        fields >> frames >> p50 >> p99 >> max;
        EXPECT_GT(frames, 0) << row;
        EXPECT_TRUE(p50 > 0 && p50 <= p99 && p99 <= max) << row;
        if (std::string(row) == "glamzy:   all") allMax = max;
    }
    // Then the slowest frames, slowest first, the first of them the run's maximum.
    std::vector<double> slow;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        long long frame = 0;
        char scene[64];
        double ms = 0;
        // A result of 3 means that number, scene and time were all read, which picks these lines
        // out of the rest of the output. The width of 63 leaves room for the terminator in the 64
        // bytes of scene.
        if (std::sscanf(line.c_str(), "glamzy:   slow frame %lld %63s %lf ms", &frame, scene,
                        &ms) == 3) {
            EXPECT_GT(frame, 0) << line;
            slow.push_back(ms);
        }
    }
    ASSERT_EQ(slow.size(), 8u) << r.output;
    // Read from back to front the times must rise, so as printed they fall. The first one must
    // equal the maximum of the "all" row, apart from the rounding of printed decimals.
    EXPECT_TRUE(std::is_sorted(slow.rbegin(), slow.rend())) << r.output;
    EXPECT_NEAR(slow.front(), allMax, 0.001);
}
#endif

#ifdef GLAMZY_GAME_LIBRARY
// The loading screen's ways out, played through the host's network, account, sign-in delay and
// installed-package options: the time the play-game scene starts fading in.
TEST_F(HostRun, TheLoadingScreenLeavesOnceByEveryPath) {
    const std::string network = "--backend http://127.0.0.1:9 ";
    struct Case {
        std::string options;
        double earliest, latest;  // game seconds of the one move to the play-game scene
        bool answered;            // the sign-in answer reached the cross promotion
        const char* backendStart; // game seconds when the backend was asked, "" when never
    };
    // The upper limits of the first two cases allow 0.05 s, three frames, after the moment the
    // screen should leave. The last allows the whole span from 8 s to the 12 s limit, because the
    // end of the backend request is not tied to game time.
    const Case cases[] = {
        {"", 3.0, 3.05, true, "3"},
        {network + "--signin-delay never", 8.0, 8.05, false, "8"},
        // Signed in, but the answer comes after the 2 s look: the backend is asked at 8 s with
        // the account, and the screen leaves when its list comes or by the 12 s limit.
        {network + "--signed-in kid@example.com:tok --signin-delay 5", 8.0, 12.05, true, "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The three cases are separate first launches, so nothing saved by one can shorten the
        // loading of the next.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        const RunResult r = run("0 wait @playNowButton\n+0.1 dump play.json\n+0.1 quit\n",
                                "--seed 1 " + c.options, GLAMZY_GAME_LIBRARY);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<double> moves;
        double backendAsked = -1;
        for (const JsonPtr& line : traceLines()) {
            // Only a scene line that carries a transition and leads to the play-game scene counts
            // as leaving. A second one would mean that two of the ways out had both fired.
            if (jsonText(line.get(), "kind") == "scene" &&
                jsonText(line.get(), "scene") == "PlayGameScene" &&
                !jsonText(line.get(), "transition").empty())
                moves.push_back(number(line.get(), "t"));
            // This log text marks the moment the backend is asked; without it the time stays at -1
            // and the comparison below fails.
            if (jsonText(line.get(), "kind") == "log" &&
                jsonText(line.get(), "text") == "SDK::TEST::initiateBrivoGRPSDK()")
                backendAsked = number(line.get(), "t");
        }
        ASSERT_EQ(moves.size(), 1u) << "one replace of the loading scene";
        // The small allowance keeps a time that was rounded just below the limit from failing.
        EXPECT_GE(moves[0], c.earliest - 0.01);
        EXPECT_LE(moves[0], c.latest);
        EXPECT_NEAR(backendAsked, std::stod(c.backendStart), 0.05);
        JsonPtr dump = loadJson(dir / "shots/play.json");
        ASSERT_TRUE(dump);
        json_t* promo = json_object_get(json_object_get(dump.get(), "game"), "crossPromo");
        EXPECT_EQ(json_is_true(json_object_get(promo, "signInAnswered")), c.answered);
        // In all three cases the play-game screen is filled from the local source, whichever way
        // the loading screen was left.
        EXPECT_STREQ(json_string_value(json_object_get(promo, "playGameSource")), "local");
    }
}

TEST_F(HostRun, InstalledPackagesLeaveThePlayGameStrip) {
    // With two games named as installed, the strip opens with promo_game_3. Its entries then run
    // from iconItems[0] to iconItems[7], eight in all, so a missing ninth is part of the check.
    const RunResult r =
        run("0 wait @playNowButton\n+0.1 dump play.json\n+0.1 tap @iconItems[0]\n+0.1 quit\n",
            "--installed org.example.fizzwick.bubblebakery,org.example.fizzwick.puddlejumpers",
            GLAMZY_GAME_LIBRARY);
    ASSERT_EQ(r.status, 0) << r.output;
    JsonPtr dump = loadJson(dir / "shots/play.json");
    ASSERT_TRUE(dump);
    json_t* first = findNamed(json_object_get(dump.get(), "root"), "iconItems[0]");
    ASSERT_TRUE(first);
    // The named node is the menu item; the picture that tells which game it stands for is its
    // first child.
    json_t* icon = json_array_get(json_object_get(first, "children"), 0);
    EXPECT_EQ(jsonText(icon, "image"), "CrossPromoX/promo_game_3.png");
    EXPECT_TRUE(findNamed(json_object_get(dump.get(), "root"), "iconItems[7]"));
    EXPECT_FALSE(findNamed(json_object_get(dump.get(), "root"), "iconItems[8]"));
    // The tap reaches the host's activity, which only records the link.
    const std::vector<JsonPtr> lines = traceLines();
    // The link has to belong to the icon now in first place, which shows that picture and tap
    // target moved up together.
    json_t* open = findLine(lines, "host", "openURL");
    ASSERT_TRUE(open);
    EXPECT_STREQ(json_string_value(json_array_get(json_object_get(open, "args"), 0)),
                 "market://details?id=org.example.fizzwick.ponyparlor");
}
#endif
