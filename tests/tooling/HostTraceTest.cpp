/*
 * Checks that logging, message boxes, audio calls, HTTP requests and scene changes each reach
 * HostTrace as a JSON line, and that JsonWriter builds JSON a parser accepts. The fixture installs
 * a trace whose sink appends to `lines` and whose clock stands at 1.5; a test makes a call, then
 * fetches the recorded line by its "kind" and compares fields. Tests that watch the log as well
 * uninstall the trace first, set their own log sink and install again, so that the trace sits on
 * top of that sink. They undo this in reverse order.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "nodes/MessageBox.h"
#include "platform/AudioEngine.h"
#include "platform/HttpClient.h"
#include "tooling/HostTrace.h"
#include "tooling/JsonWriter.h"

#include "support/Json.h"

using namespace engine;

namespace {

using testsupport::JsonPtr;
using testsupport::jsonText;
using testsupport::parseJson;

class HostTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostTrace::install([this](const std::string& l) { lines.push_back(l); },
                           [] { return 1.5; });
    }
    // The installed sink holds `this`, so it has to go before the fixture does. Some tests have
    // uninstalled already, so uninstall() must bear a second call in a row.
    void TearDown() override { HostTrace::uninstall(); }

    // The recorded line of that kind, parsed.
    JsonPtr find(const char* kind) {
        // The first match wins, so a test that records several lines of one kind has to clear
        // `lines` between them. Lines that do not parse are passed over.
        for (const std::string& l : lines) {
            JsonPtr j = parseJson(l);
            if (j && jsonText(j.get(), "kind") == kind) return j;
        }
        return JsonPtr(nullptr, &json_decref);
    }

    std::vector<std::string> lines;
};

} // namespace

TEST_F(HostTraceTest, EveryHookWritesOneParsableLineWithTimeAndKind) {
    log("hello \"world\"\n%d", 3);
    showMessageBox("Assert error", "f function:g line:1");
    AudioEngine::getInstance()->setEffectsVolume(0.5f);
    HttpRequest request;
    request.url = "http://127.0.0.1:1/x?key=1";
    request.headers = {"Authorization: secret-token", "Accept: text/plain"};
    // Nothing here waits for an answer: the line is expected as soon as send() returns, whatever
    // becomes of the request.
    HttpClient::getInstance()->send(request);
    HostTrace::scene("replace", "MainMenuScene", "fade", 0.5);

    for (const std::string& l : lines) {
        JsonPtr j = parseJson(l);
        ASSERT_TRUE(j) << l;
        EXPECT_DOUBLE_EQ(json_number_value(json_object_get(j.get(), "t")), 1.5);
        // One record per line is the trace's format; a raw line feed inside a record would split
        // it in two.
        EXPECT_EQ(l.find('\n'), std::string::npos);
        EXPECT_EQ(l.find("secret-token"), std::string::npos) << "header values stay out";
    }
    JsonPtr logLine = find("log");
    ASSERT_TRUE(logLine);
    // The line as the log wrote it: its line feed escaped before any sink saw it.
    EXPECT_EQ(jsonText(logLine.get(), "text"), "hello \"world\"\\n3");
    JsonPtr box = find("messageBox");
    ASSERT_TRUE(box);
    EXPECT_EQ(jsonText(box.get(), "title"), "Assert error");
    JsonPtr audio = find("audio");
    ASSERT_TRUE(audio);
    EXPECT_EQ(jsonText(audio.get(), "op"), "effectsVolume");
    EXPECT_DOUBLE_EQ(json_number_value(json_object_get(audio.get(), "value")), 0.5);
    JsonPtr http = find("http");
    ASSERT_TRUE(http);
    // The request sets no method, so this also pins GET as the default.
    EXPECT_EQ(jsonText(http.get(), "method"), "GET");
    EXPECT_EQ(jsonText(http.get(), "url"), "http://127.0.0.1:1/x?key=1");
    json_t* headers = json_object_get(http.get(), "headers");
    // Headers are traced as an array of names in request order, so "Authorization: secret-token"
    // leaves just "Authorization".
    ASSERT_EQ(json_array_size(headers), 2u);
    EXPECT_STREQ(json_string_value(json_array_get(headers, 0)), "Authorization");
    JsonPtr scene = find("scene");
    ASSERT_TRUE(scene);
    EXPECT_EQ(jsonText(scene.get(), "scene"), "MainMenuScene");
    EXPECT_EQ(jsonText(scene.get(), "transition"), "fade");
    EXPECT_DOUBLE_EQ(json_number_value(json_object_get(scene.get(), "duration")), 0.5);
    HttpClient::getInstance()->shutdown();
}

// A message box's title and text come from the host or an answer: a line feed in them must not
// start a forged line in the log, on the console or in the trace.
TEST_F(HostTraceTest, AMessageBoxReachesTheLogAndTheTraceEscapedLikeAnyLine) {
    // SetUp has already installed a trace. Taking it out first makes `before` the log's own sink
    // and lets the new trace wrap the sink set here.
    HostTrace::uninstall();
    std::vector<std::string> logged;
    const LogSink before = setLogSink([&](const std::string& l) { logged.push_back(l); });
    HostTrace::install([this](const std::string& l) { lines.push_back(l); }, [] { return 1.5; });
    showMessageBox("Title\n[message box] forged", "text\r\nSDK::forged\x1b[2J");
    HostTrace::uninstall();
    // The sink refers to the local `logged`, so it must be replaced before the test returns.
    setLogSink(before);

    // Exactly one line, although the title and the text both hold line feeds. Each control
    // character becomes visible text: the line feed turns into a backslash and an n, the escape
    // byte into the four characters \x1b.
    EXPECT_EQ(logged,
              (std::vector<std::string>{
                  "[message box] Title\\n[message box] forged: text\\r\\nSDK::forged\\x1b[2J"}));
    JsonPtr box = find("messageBox");
    ASSERT_TRUE(box);
    // Parsing has already undone JSON's own escaping, so the backslash still present here was put
    // in before the JSON was written.
    EXPECT_EQ(jsonText(box.get(), "title"), "Title\\n[message box] forged");
    EXPECT_EQ(jsonText(box.get(), "text"), "text\\r\\nSDK::forged\\x1b[2J");
}

TEST_F(HostTraceTest, AudioCallsCarryTheTraceOperationNamesAndTheirMembers) {
    AudioEngine* audio = AudioEngine::getInstance();
    struct Case {
        std::function<void()> call;
        const char* op;
        // Just its presence is checked, not its value.
        const char* member; // one member the line must have, or null
    };
    const Case cases[] = {
        {[&] { audio->playEffect("no-such-sound.wav", true); }, "playEffect", "loop"},
        {[&] { audio->stopEffect(7); }, "stopEffect", "handle"},
        {[&] { audio->stopAllEffects(); }, "stopAllEffects", nullptr},
        {[&] { audio->playBackgroundMusic("no-such-music.mp3"); }, "playMusic", "path"},
        {[&] { audio->pauseBackgroundMusic(); }, "pauseMusic", nullptr},
        {[&] { audio->resumeBackgroundMusic(); }, "resumeMusic", nullptr},
        {[&] { audio->stopBackgroundMusic(); }, "stopMusic", nullptr},
        {[&] { audio->setBackgroundMusicVolume(0.25f); }, "musicVolume", "value"},
        {[&] { audio->setEffectsVolume(0.75f); }, "effectsVolume", "value"},
    };
    for (const Case& c : cases) {
        // find() returns the oldest audio line; without this, each later case would be compared
        // with the "playEffect" line of the first.
        lines.clear();
        c.call();
        JsonPtr line = find("audio");
        ASSERT_TRUE(line) << c.op;
        EXPECT_EQ(jsonText(line.get(), "op"), c.op);
        if (c.member) {
            EXPECT_TRUE(json_object_get(line.get(), c.member)) << c.op << " " << c.member;
        }
    }
    audio->shutdown();
}

TEST_F(HostTraceTest, UninstallRestoresTheLogAndStopsTracing) {
    std::vector<std::string> mine;
    HostTrace::uninstall();
    // With the fixture's trace out of the way, `previous` is the sink from before the test and
    // `mine` is what the next install() must both feed and later restore.
    const LogSink previous = setLogSink([&](const std::string& l) { mine.push_back(l); });
    HostTrace::install([this](const std::string& l) { lines.push_back(l); }, [] { return 0.0; });
    log("through both");
    HostTrace::uninstall();
    log("only mine");
    // With no trace installed a hook must do nothing; a line written here would make the count
    // below 2.
    HostTrace::scene("run", "X", "", 0);
    setLogSink(previous);
    // Of the two log lines and the scene change, only "through both" came while a trace was
    // installed.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(mine, (std::vector<std::string>{"through both", "only mine"}));
}

// Runs the writer through nesting, escapes and raw text in one chain, then lets jansson judge the
// result. The raw value for "game" has a closing brace inside a string, which must not count as
// the end of the object. The one for "bad" lacks its closing brace and must come out as null, so
// that it cannot spoil the text around it.
TEST(JsonWriter, NestingEscapesAndRawObjects) {
    JsonWriter w;
    w.beginObject()
        .key("a")
        .value(1)
        .key("s")
        .value(std::string("q\"\\\x01"))
        .key("list")
        .beginArray()
        .value(0.25)
        .value(true)
        .beginObject()
        .endObject()
        .endArray()
        .key("game")
        .raw("{\"x\": [1, {\"y\": \"}\"}]}")
        .key("bad")
        .raw("{\"x\": 1")
        .endObject();
    JsonPtr j = parseJson(w.text());
    ASSERT_TRUE(j) << w.text();
    EXPECT_EQ(jsonText(j.get(), "s"), "q\"\\\x01");
    // 0.25, true and the empty object: three elements, so the commas and the nesting held.
    EXPECT_EQ(json_array_size(json_object_get(j.get(), "list")), 3u);
    EXPECT_TRUE(json_is_object(json_object_get(j.get(), "game")));
    EXPECT_TRUE(json_is_null(json_object_get(j.get(), "bad")));
    // In turn: nothing at all, an array, one closing brace too many, a string that never ends, and
    // a bracket that closes nothing.
    for (const char* bad : {"", "[1]", "{\"a\": 1}}", "{\"a\": \"}", "{ ] }"}) {
        EXPECT_FALSE(looksLikeJsonObject(bad)) << bad;
    }
}
