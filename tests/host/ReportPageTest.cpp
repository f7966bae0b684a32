// The report page's text: its data stays inside its script element, the trace's host calls fill
// its tables, and its links work from where the page is.
#include <gtest/gtest.h>

#include <string>

#include "ReportPage.h"
#include "support/Json.h"

namespace page = host::page;

// An HTML parser ends a script element at the first closing tag it meets, even one inside a JSON
// string. The title holds such a tag, so page::html must write it in a form that JSON reads back
// as the same text.
TEST(ReportPage, DataThatLooksLikeMarkupCannotEndItsScriptElement) {
    const std::string html = page::html(R"({"kind": "run", "title": "</script><b>x</b>"})");
    const size_t open = html.find("<script type=\"application/json\" id=\"glamzy-data\">");
    ASSERT_NE(open, std::string::npos);
    // start lies just past the opening tag and end at the first closing tag after it, the span a
    // browser would take. A title written raw would put end inside the string, and the cut text
    // would fail to parse below.
    const size_t start = html.find('>', open) + 1;
    const size_t end = html.find("</script>", start);
    ASSERT_NE(end, std::string::npos);
    // The element holds the whole object, and it still reads as the same JSON.
    testsupport::JsonPtr data = testsupport::parseJson(html.substr(start, end - start));
    ASSERT_TRUE(data) << html.substr(start, end - start);
    EXPECT_EQ(testsupport::jsonText(data.get(), "title"), "</script><b>x</b>");
    EXPECT_NE(html.find("function renderRun"), std::string::npos) << "the page's script is inline";
}

// Three of the six lines count: two host calls and the event between them, kept in trace order.
// The last line breaks off inside a string and must be passed over without losing the others.
TEST(ReportPage, TheTablesTakeTheTracesHostCallsAndEventsUpToTheirLimit) {
    const std::string trace =
        R"({"t": 0, "kind": "log", "text": "isAppInstalled called!"})"
        "\n"
        R"({"t": 1.5, "kind": "host", "class": "a/AdsHandler", "method": "rateApp", "args": []})"
        "\n"
        R"({"t": 2, "kind": "audio", "op": "playEffect"})"
        "\n"
        R"({"t": 3, "kind": "event", "class": "a/DesktopHost", "method": "screenshotSaved"})"
        "\n"
        R"({"t": 4, "kind": "host", "class": "a/AdsHandler", "method": "viralShare", "args": []})"
        "\n"
        R"({"t": 5, "kind": "host", "method": "cut off)"
        "\n";
    size_t leftOut = 0;
    testsupport::JsonPtr calls = testsupport::parseJson(page::callsOf(trace, 10, leftOut));
    ASSERT_TRUE(json_is_array(calls.get()));
    ASSERT_EQ(json_array_size(calls.get()), 3u) << "logs, audio and a torn line stay out";
    EXPECT_EQ(testsupport::jsonText(json_array_get(calls.get(), 0), "method"), "rateApp");
    EXPECT_EQ(testsupport::jsonText(json_array_get(calls.get(), 1), "kind"), "event");
    EXPECT_EQ(leftOut, 0u);

    // With room for one, leftOut is 3 - 1 = 2: it counts the calls and events that did not fit,
    // not the log, audio and torn lines.
    calls = testsupport::parseJson(page::callsOf(trace, 1, leftOut));
    EXPECT_EQ(json_array_size(calls.get()), 1u);
    EXPECT_EQ(leftOut, 2u);
}

TEST(ReportPage, FilesInThePagesFolderAreLinkedRelativeAndOthersByTheirWholePath) {
    host::RunRecord run;
    run.outputDir = "/tmp/run-7";
    run.gameLog = "/tmp/run-7/game.log";
    // This lies outside outputDir, so the whole path stays, with its ".." step folded away.
    run.trace = "/var/traces/../traces/t.jsonl";
    run.photos.push_back({"/tmp/run-7/data/gallery/glamzy-1.png", 87});
    run.outputs.push_back({true, "00-menu.png", "makeover.txt line 3", 2.5, "MainMenuScene"});
    host::FrameChart frames;
    frames.add("MainMenuScene", 3, 1);
    testsupport::JsonPtr data = testsupport::parseJson(page::runData(run, frames, ""));
    ASSERT_TRUE(data);
    EXPECT_EQ(testsupport::jsonText(data.get(), "gameLog"), "game.log");
    EXPECT_EQ(testsupport::jsonText(data.get(), "trace"), "/var/traces/t.jsonl");
    EXPECT_EQ(
        testsupport::jsonText(json_array_get(json_object_get(data.get(), "photos"), 0), "file"),
        "data/gallery/glamzy-1.png");
    // Jansson's getters lend their references: shot is valid while data lives and must not be
    // released here.
    json_t* shot = json_array_get(json_object_get(data.get(), "outputs"), 0);
    EXPECT_EQ(testsupport::jsonText(shot, "where"), "makeover.txt line 3");
    EXPECT_EQ(testsupport::jsonText(shot, "scene"), "MainMenuScene");
    // A scene's chart and the whole run's.
    EXPECT_EQ(json_array_size(json_object_get(data.get(), "frames")), 2u);
}
