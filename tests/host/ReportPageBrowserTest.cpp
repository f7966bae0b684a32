// A run's report page in a real browser (headless Chromium): it renders without a console error,
// every image on it loads, and its frame-time charts are drawn. The same check on broken copies
// of the page shows that each of the three can fail.
#include <gtest/gtest.h>
#include <jansson.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/HostProcess.h"
#include "support/Json.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readAll;

// Debian's headless shell, or the whole browser where that is what is installed.
std::string findBrowser() {
    // Without a PATH only /usr/bin is searched.
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin");
    // The name is the outer loop, so the headless shell wins wherever it is. With PATH=/a:/b,
    // chromium in /a and the shell in /b, the result is /b/chromium-headless-shell.
    for (const char* name : {"chromium-headless-shell", "chromium"}) {
        // Reading to the end uses a stream up, so each name gets a fresh one over the same list.
        std::istringstream search(dirs.str());
        for (std::string dir; std::getline(search, dir, ':');) {
            const fs::path candidate = fs::path(dir) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
    }
    return "";
}

// Loads the page in a frame of its own folder, waits for its images and reports what it found.
constexpr char kChecker[] = R"(<!DOCTYPE html>
<html><body><pre id="out">pending</pre><iframe id="page" src="PAGE" width="1200" height="900"></iframe>
<script>
const frame = document.getElementById('page');
frame.onload = async () => {
  const doc = frame.contentDocument;
  const images = Array.from(doc.images);
  await Promise.all(images.map(img => img.complete ? null :
      new Promise(done => { img.onload = done; img.onerror = done; })));
  const drawn = Array.from(doc.querySelectorAll('.chart polyline'))
      .filter(p => p.getAttribute('points').split(' ').length >= 2).length;
  const result = {
    rendered: doc.body.getAttribute('data-rendered') === 'yes',
    images: images.length,
    broken: images.filter(img => !(img.naturalWidth > 0)).map(img => img.getAttribute('src')),
    charts: drawn,
    marks: doc.querySelectorAll('.chart circle.slow').length,
  };
  document.getElementById('out').textContent = 'CHECK' + 'ED ' + JSON.stringify(result);
};
</script></body></html>
)";

struct Seen {
    // Stays null when the browser's output held no result, so callers must test it before reading
    // fields. Otherwise it owns the parsed object.
    testsupport::JsonPtr result{nullptr, &json_decref};
    std::string consoleLines; // the browser's log of the page's console
    // The browser's standard output, kept to explain a missing result.
    std::string raw;
};

// Writes a checker page that frames the given one, lets the browser run it and print the final
// DOM, and reads the result back out of that text. Needs the page to be in dir already.
Seen openInBrowser(const std::string& browser, const fs::path& dir, const std::string& page) {
    // The match is case-sensitive, so only the frame's src changes and the lower-case "page" ids
    // stay.
    const std::string checker = std::regex_replace(kChecker, std::regex("PAGE"), page);
    // The checker goes beside the page because its src is a bare file name. The file-access switch
    // below lets its script look into the framed file.
    std::ofstream(dir / ("check-" + page)) << checker;
    const fs::path profile = dir / ("profile-" + page);
    // A new profile for each page keeps state from an earlier browser run out of this one.
    fs::remove_all(profile);
    // A browser that hangs is ended after 90 seconds, and the missing result then fails the
    // caller's check.
    std::string command = "timeout 90 " + browser + " --headless";
    // Chromium refuses to run as root inside its sandbox; only then is it switched off.
    if (::geteuid() == 0) command += " --no-sandbox";
    // The DOM goes to standard output and the log, with the console's lines, to a file of its own,
    // so the two can't mix. The virtual time budget, in milliseconds, gives the images time to
    // load before the DOM is printed.
    command += " --disable-gpu --no-first-run --disable-background-networking"
               " --disable-component-update --disable-sync --allow-file-access-from-files"
               " --enable-logging=stderr --v=0 --virtual-time-budget=20000 --dump-dom"
               " --user-data-dir=" +
               profile.string() + " file://" + (dir / ("check-" + page)).string() + " 2>" +
               (dir / ("browser-" + page + ".txt")).string();
    Seen seen;
    seen.raw = testsupport::runCommand(command).output;
    std::smatch m;
    // The printed DOM also contains the checker's own script, which spells the marker as 'CHECK' +
    // 'ED ' so that only the finished result matches. If the frame never loaded, the text is still
    // "pending" and nothing matches.
    if (std::regex_search(seen.raw, m, std::regex("CHECKED (\\{[^<]*\\})")))
        seen.result = testsupport::parseJson(m[1].str());
    std::istringstream log(readAll(dir / ("browser-" + page + ".txt")));
    // Any console line counts, whatever its severity.
    for (std::string line; std::getline(log, line);)
        if (line.find("CONSOLE") != std::string::npos) seen.consoleLines += line + "\n";
    return seen;
}

} // namespace

TEST(ReportPageBrowser, TheRunsPageRendersWithEveryImageAndItsChartsAndTheCheckCatchesEachFault) {
    const std::string browser = findBrowser();
    // A missing browser fails the test instead of skipping it.
    ASSERT_FALSE(browser.empty()) << "no chromium-headless-shell or chromium (scripts/setup "
                                     "installs it)";
    const fs::path dir =
        fs::temp_directory_path() / ("glamzy_page_browser_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
#ifdef GLAMZY_GAME_LIBRARY
    // Both branches take shots under the same two names, which the broken copy and the image count
    // below rely on.
    const std::string library = GLAMZY_GAME_LIBRARY;
    std::ofstream(dir / "script.txt") << "0 wait @playNowButton\n+0.3 shot 00-play.png\n"
                                         "+0.2 tap @playNowButton\n+2 shot 01-menu.png\n"
                                         "+0 dump 01-menu.json\n+0.1 quit\n";
#else
    const std::string library = GLAMZY_DEMO_LIBRARY;
    std::ofstream(dir / "script.txt") << "0.5 shot 00-play.png\n+0.5 shot 01-menu.png\n"
                                         "+0 dump 01-menu.json\n+0.1 quit\n";
#endif
    // The shots folder is dir itself, so the report and its images lie where the broken copies and
    // checker pages are written.
    const testsupport::CommandResult run = testsupport::runHost(
        GLAMZY_HOST_PROGRAM, "--headless --library " + library + " --seed 1 --script " +
                                 (dir / "script.txt").string() + " --shots " + dir.string() +
                                 " --data-dir " + (dir / "data").string() + " --trace " +
                                 (dir / "trace.jsonl").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string page = readAll(dir / "report.html");
    ASSERT_FALSE(page.empty());

    // Broken copies: a shot that is not there, and a script that throws before it draws.
    std::ofstream(dir / "missing-image.html")
        << std::regex_replace(page, std::regex("\"01-menu\\.png\""), "\"gone.png\"");
    // Should the report no longer contain the replaced text, the copy would equal the original and
    // its case below would fail.
    std::ofstream(dir / "throws.html")
        << std::regex_replace(page, std::regex("'use strict';"), "'use strict'; null.draw();");

    const struct {
        const char* page;
        // drawn covers both the rendered mark and the charts.
        bool consoleError, brokenImage, drawn;
    } cases[] = {
        {"report.html", false, false, true},
        {"missing-image.html", false, true, true},
        {"throws.html", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const Seen seen = openInBrowser(browser, dir, c.page);
        ASSERT_TRUE(seen.result) << seen.raw.substr(0, 2000);
        json_t* r = seen.result.get();
        // Compared as equality, so a console error must be absent from the first two pages and
        // present on the one that throws.
        EXPECT_EQ(!seen.consoleLines.empty(), c.consoleError) << seen.consoleLines;
        EXPECT_EQ(json_is_true(json_object_get(r, "rendered")), c.drawn);
        EXPECT_EQ(json_array_size(json_object_get(r, "broken")) > 0, c.brokenImage)
            << json_dumps(r, 0);
        if (c.drawn) {
            // The copy with the missing shot also has 2: its img element is still there and is
            // listed under broken as well.
            EXPECT_EQ(json_integer_value(json_object_get(r, "images")), 2) << "the two shots";
            // A chart counts only if its line has at least two points.
            EXPECT_GE(json_integer_value(json_object_get(r, "charts")), 1);
            EXPECT_GE(json_integer_value(json_object_get(r, "marks")), 1) << "slowest frames";
        } else {
            EXPECT_EQ(json_integer_value(json_object_get(r, "charts")), 0);
        }
    }
    // After a failure the pages, shots and browser logs stay on disk for a look.
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}
