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
    // An unset PATH is searched as /usr/bin alone. A PATH that is set but holds neither program is
    // not widened, so the result is then the empty string.
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin");
    for (const char* name : {"chromium-headless-shell", "chromium"}) {
        // Reading a stream to its end leaves it spent, so each name gets a fresh copy of the list.
        // Every directory is tried for the headless shell before the first is tried for chromium:
        // a shell in the last directory wins over a chromium in the first.
        std::istringstream search(dirs.str());
        for (std::string dir; std::getline(search, dir, ':');) {
            const fs::path candidate = fs::path(dir) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
    }
    // Callers must stop on the empty string, since openInBrowser pastes the path straight into a
    // command line.
    return "";
}

// Loads the page in a frame of its own folder, waits for its images and reports what it found.
constexpr char kChecker[] = R"(<!DOCTYPE html>
<html><body style="margin:0"><pre id="out">pending</pre><iframe id="page" src="PAGE" width="WIDTH" height="900" style="border:0"></iframe>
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
    overflow: doc.documentElement.scrollWidth - doc.documentElement.clientWidth,
    endLine: (doc.getElementById('end-line') || {}).textContent || '',
    notDrawn: !!doc.getElementById('not-drawn'),
  };
  document.getElementById('out').textContent = 'CHECK' + 'ED ' + JSON.stringify(result);
};
</script></body></html>
)";

// What one page load gave. The result stays null when the checker's report was not found in the
// dump, so test it before reading a field; raw then still holds what the browser printed.
struct Seen {
    testsupport::JsonPtr result{nullptr, &json_decref};
    std::string consoleLines; // the browser's log of the page's console
    std::string raw;
};

// Writes a checker page into dir, has the browser run it and reads the checker's JSON back out of
// the dumped DOM. The page is a path relative to dir, because the frame's src is resolved from the
// checker's own folder. The width is the frame's and not the browser window's; that is what lays a
// page out at 400 px.
Seen openInBrowser(const std::string& browser, const fs::path& dir, const std::string& page,
                   int width = 1200) {
    // Both placeholders are matched in upper case, so the script's naturalWidth and clientWidth
    // are left alone.
    const std::string checker =
        std::regex_replace(std::regex_replace(kChecker, std::regex("PAGE"), page),
                           std::regex("WIDTH"), std::to_string(width));
    // Only the file name goes in: drawn/report.html and soak/report.html at 400 both give
    // 400-report.html and share a checker, a log and a profile. Each load overwrites the first two
    // and clears the third, so loads into one folder must not overlap.
    const std::string name = std::to_string(width) + "-" + fs::path(page).filename().string();
    // The unnamed stream closes at the end of the statement, so the whole checker is on disk
    // before the browser starts.
    std::ofstream(dir / ("check-" + name)) << checker;
    const fs::path profile = dir / ("profile-" + name);
    fs::remove_all(profile);
    // A browser that hangs is stopped after 90 seconds; if it had not printed its report by then,
    // the result stays null.
    std::string command = "timeout 90 " + browser + " --headless";
    // Chromium refuses to run as root inside its sandbox; only then is it switched off.
    if (::geteuid() == 0) command += " --no-sandbox";
    // File URLs count as foreign to each other by default, and --allow-file-access-from-files is
    // what lets the checker read the frame's document. The virtual time budget gives images and
    // scripts up to 20 s of the browser's own clock before --dump-dom prints the page. Stderr goes
    // to a file so that the log stays out of that dump.
    command += " --disable-gpu --no-first-run --disable-background-networking"
               " --disable-component-update --disable-sync --allow-file-access-from-files"
               " --enable-logging=stderr --v=0 --virtual-time-budget=20000 --dump-dom"
               " --user-data-dir=" +
               profile.string() + " file://" + (dir / ("check-" + name)).string() + " 2>" +
               (dir / ("browser-" + name + ".txt")).string();
    Seen seen;
    seen.raw = testsupport::runCommand(command).output;
    std::smatch m;
    // The dump also holds the checker's own source, where the marker is spelled in two pieces so
    // that only the finished report matches. A less-than sign inside the JSON is dumped as an
    // entity, so stopping at the first real one ends the match at the closing pre tag.
    if (std::regex_search(seen.raw, m, std::regex("CHECKED (\\{[^<]*\\})")))
        seen.result = testsupport::parseJson(m[1].str());
    // Chromium marks these lines with CONSOLE whatever their level, so a plain console.log counts
    // here just as an uncaught error does.
    std::istringstream log(readAll(dir / ("browser-" + name + ".txt")));
    for (std::string line; std::getline(log, line);)
        if (line.find("CONSOLE") != std::string::npos) seen.consoleLines += line + "\n";
    return seen;
}

} // namespace

TEST(ReportPageBrowser, TheRunsPageRendersWithEveryImageAndItsChartsAndTheCheckCatchesEachFault) {
    const std::string browser = findBrowser();
    ASSERT_FALSE(browser.empty()) << "no chromium-headless-shell or chromium (scripts/setup "
                                     "installs it)";
    const fs::path dir =
        fs::temp_directory_path() / ("glamzy_page_browser_" + std::to_string(::getpid()));
    // The process id keeps test programs running side by side apart; this drops what an earlier
    // process with the same id left behind.
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
#ifdef GLAMZY_GAME_LIBRARY
    const std::string library = GLAMZY_GAME_LIBRARY;
    // Waiting for the button makes the later times count from when it shows, however long loading
    // takes. The file names matter below: the page must show two images, and 01-menu.png is the
    // one swapped out in a broken copy.
    std::ofstream(dir / "script.txt") << "0 wait @playNowButton\n+0.3 shot 00-play.png\n"
                                         "+0.2 tap @playNowButton\n+2 shot 01-menu.png\n"
                                         "+0 dump 01-menu.json\n+0.1 quit\n";
#else
    const std::string library = GLAMZY_DEMO_LIBRARY;
    // A plus time counts from the line before: shots at 0.5 s and 1.0 s, the dump at 1.0 s and
    // quit at 1.1 s.
    std::ofstream(dir / "script.txt") << "0.5 shot 00-play.png\n+0.5 shot 01-menu.png\n"
                                         "+0 dump 01-menu.json\n+0.1 quit\n";
#endif
    // The shots folder is also where report.html appears, so the page can name its images by bare
    // file name.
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
    // The call on null throws right after the directive, so the rest of that script does not run.
    // Both copies stay in the run's folder, where relative image names still resolve.
    std::ofstream(dir / "throws.html")
        << std::regex_replace(page, std::regex("'use strict';"), "'use strict'; null.draw();");

    // Each broken row changes only what its fault touches: the missing image leaves the charts
    // drawn and the console quiet, while the throw leaves neither charts nor broken images.
    const struct {
        const char* page;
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
        // Equality checks both directions: an unexpected console line fails the good page, and a
        // silent console fails the throwing one.
        EXPECT_EQ(!seen.consoleLines.empty(), c.consoleError) << seen.consoleLines;
        EXPECT_EQ(json_is_true(json_object_get(r, "rendered")), c.drawn);
        EXPECT_EQ(json_array_size(json_object_get(r, "broken")) > 0, c.brokenImage)
            << json_dumps(r, 0);
        // The checker counts image elements whether they loaded or not, so missing-image.html must
        // show two as well.
        if (c.drawn) {
            EXPECT_EQ(json_integer_value(json_object_get(r, "images")), 2) << "the two shots";
            EXPECT_GE(json_integer_value(json_object_get(r, "charts")), 1);
            EXPECT_GE(json_integer_value(json_object_get(r, "marks")), 1) << "slowest frames";
        } else {
            EXPECT_EQ(json_integer_value(json_object_get(r, "charts")), 0);
        }
    }
    // After a failure the folder stays, with its pages, browser logs and profiles to look at.
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

namespace {

// A short run into `dir` with its trace; `options` picks the render mode. Returns its console.
std::string playShortRun(const fs::path& dir, const std::string& options) {
    // This also creates dir itself, which must exist before script.txt is written into it.
    fs::create_directories(dir / "data");
#ifdef GLAMZY_GAME_LIBRARY
    const std::string library = GLAMZY_GAME_LIBRARY;
    std::ofstream(dir / "script.txt")
        << "0 wait @playNowButton\n+0.3 shot 00-play.png\n"
           "+0.2 tap @playNowButton\n+2 shot 01-menu.png\n+0.1 quit\n";
#else
    const std::string library = GLAMZY_DEMO_LIBRARY;
    std::ofstream(dir / "script.txt") << "0.5 shot 00-play.png\n+0.5 shot 01-menu.png\n+0.1 quit\n";
#endif
    const testsupport::CommandResult run = testsupport::runHost(
        GLAMZY_HOST_PROGRAM, "--headless --library " + library + " --seed 1 " + options +
                                 " --script " + (dir / "script.txt").string() + " --shots " +
                                 dir.string() + " --data-dir " + (dir / "data").string() +
                                 " --trace " + (dir / "trace.jsonl").string());
    // A fatal ASSERT returns without a value and cannot be used in a function that returns a
    // string, so a failed run is recorded and the caller goes on.
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

} // namespace

// Every page fits a phone's width (400 px) and a desktop's without scrolling sideways: a run's
// page, the soak's page and the page of every screen. A copy with a wide box shows the check can
// fail.
TEST(ReportPageBrowser, EveryPageFitsAPhoneAndADesktopWithoutSidewaysScrolling) {
    const std::string browser = findBrowser();
    ASSERT_FALSE(browser.empty()) << "no chromium-headless-shell or chromium";
    const fs::path dir =
        fs::temp_directory_path() / ("glamzy_page_widths_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string console = playShortRun(dir / "drawn", "");
    const std::string shotsConsole = playShortRun(dir / "shots-only", "--render shots");
    EXPECT_NE(shotsConsole.find("frames were not drawn"), std::string::npos) << shotsConsole;
    if (::testing::Test::HasFatalFailure()) return;

    // The soak's page, from data of the shape scripts/soak writes, with long lists of screens.
    std::string runs;
    for (int seed = 1; seed <= 3; ++seed)
        runs += std::string(seed > 1 ? "," : "") +
                "{\"build\": \"asan\", \"seed\": " + std::to_string(seed) +
                ", \"events\": 20000, \"seconds\": 61.5, \"result\": \"ok\", \"end\": "
                "{\"screens\": [\"CharacterSelectionScene\", \"HouseIconsBannerLayer\", "
                "\"BrivoParentalGateX\", \"DailyBonusBoard\", \"EndGameScene\", "
                "\"MakeupScene\"], \"peakResidentKb\": 131072}}";
    std::string visits;
    // Four visits with resident memory at 120000, 120500, 121000 and 121500, while the live
    // objects stay at 420.
    for (int i = 0; i < 4; ++i)
        visits += std::string(i ? "," : "") +
                  "{\"liveObjects\": 420, \"residentKb\": " + std::to_string(120000 + 500 * i) +
                  ", \"peakResidentKb\": 130000}";
    fs::create_directories(dir / "soak");
    std::ofstream(dir / "soak" / "report-data.json")
        << "{\"kind\": \"soak\", \"failed\": \"\", \"kept\": \"\", \"runs\": [" << runs
        << "], \"makeovers\": [" << visits << "]}\n";
    ASSERT_EQ(testsupport::runCommand(testsupport::childCommand(GLAMZY_PAGE_TOOL) + " " +
                                      (dir / "soak" / "report-data.json").string() + " " +
                                      (dir / "soak" / "report.html").string())
                  .status,
              0);

    // The page of every screen, over a folder with a few of its shots.
    for (const char* shot :
         {"menus/loading.png", "character-1-full/selection.png", "character-4-full/end-game.png"}) {
        fs::create_directories((dir / "screens" / shot).parent_path());
        // One picture stands for all three screens, since only the layout is measured. The copy
        // throws if its target exists, which the clearing of dir at the start rules out.
        fs::copy_file(dir / "drawn" / "00-play.png", dir / "screens" / shot);
    }
    ASSERT_EQ(testsupport::runCommand(std::string(GLAMZY_SOURCE_DIR) +
                                      "/scripts/lib/screens-page.sh " + (dir / "screens").string() +
                                      " > " + (dir / "screens" / "index.html").string())
                  .status,
              0);
    const std::string screensPage = readAll(dir / "screens" / "index.html");
    ASSERT_NE(screensPage.find("Commit "), std::string::npos);
    // In a 400 px frame the 700 px box sticks out by about 300 px; at 1280 px it fits.
    std::ofstream(dir / "screens" / "too-wide.html") << std::regex_replace(
        screensPage, std::regex("<h1>"), "<div style=\"width:700px\">x</div><h1>");

    const struct {
        const char* page;
        bool fits; // at 400 px; everything fits at 1280
    } pages[] = {{"drawn/report.html", true},
                 {"shots-only/report.html", true},
                 {"soak/report.html", true},
                 {"screens/index.html", true},
                 {"screens/too-wide.html", false}};
    for (const auto& p : pages)
        for (int width : {400, 1280}) {
            SCOPED_TRACE(std::string(p.page) + " at " + std::to_string(width) + " px");
            // Five pages at two widths make ten browser starts, one after another.
            const Seen seen = openInBrowser(browser, dir, p.page, width);
            ASSERT_TRUE(seen.result) << seen.raw.substr(0, 2000);
            EXPECT_TRUE(seen.consoleLines.empty()) << seen.consoleLines;
            const json_int_t overflow =
                json_integer_value(json_object_get(seen.result.get(), "overflow"));
            // The overflow is the scroll width less the visible width, so zero means it fits. For
            // too-wide.html the right side is false at 400, which demands an overflow, and true at
            // 1280.
            EXPECT_EQ(overflow <= 0, p.fits || width > 700) << overflow << " px too wide";
        }

    // The run's status says where its slowest frame was and links the shot nearest to it; a run
    // that drew only its shots says its frames were not drawn instead of charting zeros.
    const Seen drawn = openInBrowser(browser, dir, "drawn/report.html", 400);
    ASSERT_TRUE(drawn.result);
    // The checker sends an empty text when the page has no end-line element, so there is a string
    // to build from here; without that fallback this would read a null pointer.
    const std::string end = json_string_value(json_object_get(drawn.result.get(), "endLine"));
    EXPECT_NE(end.find("Slowest frame: "), std::string::npos) << end;
    // Both shot names begin with 0, so either may be the nearest.
    EXPECT_NE(end.find("nearest shot 0"), std::string::npos) << end;
    EXPECT_NE(end.find("Scenes reached ("), std::string::npos) << end;
    // The console names the same slowest frame with the same digits.
    std::smatch page, printed;
    // The matches point into the strings they were found in, so end and console must outlive page
    // and printed.
    ASSERT_TRUE(std::regex_search(
        end, page, std::regex("Slowest frame: (\\d+) at ([0-9.]+) s, ([0-9.]+) ms")));
    ASSERT_TRUE(std::regex_search(console, printed,
                                  std::regex("max ([0-9.]+) ms \\(frame (\\d+) at ([0-9.]+) s")))
        << console;
    // The two texts order their numbers differently: the page gives frame, time, length and the
    // console length, frame, time. They are compared as text, so 16.7 against 16.70 would fail.
    EXPECT_EQ(page[1].str(), printed[2].str());
    EXPECT_EQ(page[2].str(), printed[3].str());
    EXPECT_EQ(page[3].str(), printed[1].str());
    EXPECT_FALSE(json_is_true(json_object_get(drawn.result.get(), "notDrawn")));
    const Seen shotsOnly = openInBrowser(browser, dir, "shots-only/report.html", 400);
    ASSERT_TRUE(shotsOnly.result);
    EXPECT_TRUE(json_is_true(json_object_get(shotsOnly.result.get(), "notDrawn")));
    // The checker counts only lines of two points or more, so zero means that no frame times were
    // charted at all.
    EXPECT_EQ(json_integer_value(json_object_get(shotsOnly.result.get(), "charts")), 0);
    const std::string shotsEnd =
        json_string_value(json_object_get(shotsOnly.result.get(), "endLine"));
    EXPECT_NE(shotsEnd.find("not drawn"), std::string::npos) << shotsEnd;
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}
