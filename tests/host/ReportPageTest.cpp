// The report page's text: its data stays inside its script element, the trace's host calls fill
// its tables, and its links work from where the page is; the page is written without following a
// planted link.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ReportPage.h"
#include "support/Json.h"

namespace page = host::page;

// An HTML parser ends a script element at the first closing tag, even inside a JSON string, so the
// title here would cut the data short if it were written as it is.
TEST(ReportPage, DataThatLooksLikeMarkupCannotEndItsScriptElement) {
    const std::string html = page::html(R"({"kind": "run", "title": "</script><b>x</b>"})");
    const size_t open = html.find("<script type=\"application/json\" id=\"glamzy-data\">");
    ASSERT_NE(open, std::string::npos);
    // Finds the end of the opening tag and steps past it, so the slice begins at the first
    // character of the data.
    const size_t start = html.find('>', open) + 1;
    // This takes the first closing tag, as a browser would. An unescaped title would stop the
    // slice in mid-string, and the parse below would fail.
    const size_t end = html.find("</script>", start);
    ASSERT_NE(end, std::string::npos);
    // The element holds the whole object, and it still reads as the same JSON.
    testsupport::JsonPtr data = testsupport::parseJson(html.substr(start, end - start));
    ASSERT_TRUE(data) << html.substr(start, end - start);
    // The original title comes back, so whatever hides the tag in the page must be an escape that
    // JSON itself undoes.
    EXPECT_EQ(testsupport::jsonText(data.get(), "title"), "</script><b>x</b>");
    EXPECT_NE(html.find("function renderRun"), std::string::npos) << "the page's script is inline";
}

TEST(ReportPage, TheTablesTakeTheTracesHostCallsAndEventsUpToTheirLimit) {
    // Six lines, of which three qualify: the host calls at 1.5 and 4 and the event at 3. The last
    // line breaks off inside a string, as when a run is cut short.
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
    // The event sits between the two host calls, so the trace's order is kept.
    EXPECT_EQ(testsupport::jsonText(json_array_get(calls.get(), 1), "kind"), "event");
    EXPECT_EQ(leftOut, 0u);

    calls = testsupport::parseJson(page::callsOf(trace, 1, leftOut));
    EXPECT_EQ(json_array_size(calls.get()), 1u);
    // With a limit of 1 the first of the three is kept and two are counted as left out; the log,
    // audio and torn lines are not part of that count.
    EXPECT_EQ(leftOut, 2u);
}

TEST(ReportPage, FilesInThePagesFolderAreLinkedRelativeAndOthersByTheirWholePath) {
    host::RunRecord run;
    run.outputDir = "/tmp/run-7";
    run.gameLog = "/tmp/run-7/game.log";
    // This path lies outside the output folder, so it stays absolute, but its detour is folded
    // away: /var/traces/../traces/t.jsonl becomes /var/traces/t.jsonl.
    run.trace = "/var/traces/../traces/t.jsonl";
    // A file in a subfolder keeps the part below the output folder, giving
    // data/gallery/glamzy-1.png.
    run.photos.push_back({"/tmp/run-7/data/gallery/glamzy-1.png", 87});
    run.outputs.push_back({true, "00-menu.png", "makeover.txt line 3", 2.5, "MainMenuScene"});
    host::FrameChart frames;
    // One frame in one scene is enough to give the two charts counted at the end.
    frames.add("MainMenuScene", 3, 1);
    testsupport::JsonPtr data = testsupport::parseJson(page::runData(run, frames, ""));
    ASSERT_TRUE(data);
    EXPECT_EQ(testsupport::jsonText(data.get(), "gameLog"), "game.log");
    EXPECT_EQ(testsupport::jsonText(data.get(), "trace"), "/var/traces/t.jsonl");
    EXPECT_EQ(
        testsupport::jsonText(json_array_get(json_object_get(data.get(), "photos"), 0), "file"),
        "data/gallery/glamzy-1.png");
    json_t* shot = json_array_get(json_object_get(data.get(), "outputs"), 0);
    EXPECT_EQ(testsupport::jsonText(shot, "where"), "makeover.txt line 3");
    EXPECT_EQ(testsupport::jsonText(shot, "scene"), "MainMenuScene");
    // A scene's chart and the whole run's.
    EXPECT_EQ(json_array_size(json_object_get(data.get(), "frames")), 2u);
}

// A link planted at report.html or at its temporary file (pointing outside the run's folder) is
// replaced, never written through: the file it points at keeps its content.
TEST(ReportPage, APageIsWrittenAfreshThroughNoPlantedLink) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("glamzy-page-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "run");
    // Opening a path follows links, so reading alone cannot tell a link from a real file; the link
    // checks below are made separately.
    const auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const char* planted : {"report.html", "report.html.tmp"}) {
        SCOPED_TRACE(planted);
        const fs::path outside = dir / (std::string("outside-") + planted);
        std::ofstream(outside) << "not the page's";
        const fs::path page = dir / "run" / "report.html";
        // Clears the page that the first round wrote, so the second round starts with only the
        // temporary name planted. Removing a file that is not there is no error.
        fs::remove(page);
        // Creating a link fails if the name is taken, so each round relies on the names being
        // free.
        fs::create_symlink(outside, dir / "run" / planted);
        ASSERT_TRUE(page::writeFile(page.string(), "<html>the page</html>"));
        EXPECT_EQ(read(outside), "not the page's");
        EXPECT_FALSE(fs::is_symlink(page));
        EXPECT_EQ(read(page), "<html>the page</html>");
        // The status is taken of the name itself and not of what it points at, so a link left
        // there would be noticed even if its target were gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "run" / "report.html.tmp")));
    }
    // A missing folder is reported as false and is not created.
    EXPECT_FALSE(page::writeFile((dir / "no-such-folder" / "report.html").string(), "x"));
    fs::remove_all(dir);
}
