// What a headless run prints and where the rest goes: the console has the screens reached and the
// end, the game's own log is whole in game.log, and a monkey with --shots shoots every screen.
#include <gtest/gtest.h>
#include <jansson.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/HostProcess.h"
#include "support/Json.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readAll;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class QuietRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("glamzy_quiet_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    fs::path dir;
};

} // namespace

#ifdef GLAMZY_GAME_LIBRARY
// Into the main menu and its "more fun" page, which the Java host reports on its own output.
TEST_F(QuietRun, TheConsoleShowsScreensAndTheEndWhileGameLogKeepsEveryLine) {
    std::ofstream(dir / "script.txt") << "0 wait @playNowButton\n+0.2 tap @playNowButton\n"
                                         "+2.2 tap @acceptButton\n+1.5 tap @moreFunButton\n"
                                         "+0.6 quit\n";
    const struct {
        const char* label;
        bool shots;
        bool verbose;
    } cases[] = {
        {"shots", true, false}, {"verbose", true, true}, {"no-output-folder", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path run = dir / c.label;
        fs::create_directories(run / "data");
        std::string arguments = "--headless --library " GLAMZY_GAME_LIBRARY
                                " --now-ms 1766000000000 --seed 2 --script " +
                                (dir / "script.txt").string() + " --data-dir " +
                                (run / "data").string();
        if (c.shots) arguments += " --shots " + (run / "shots").string();
        if (c.verbose) arguments += " --verbose";
        const testsupport::CommandResult r = testsupport::runHost(GLAMZY_HOST_PROGRAM, arguments);
        ASSERT_EQ(r.status, 0) << r.output;

        const fs::path logFile = (c.shots ? run / "shots" : run / "data") / "game.log";
        const std::string log = readAll(logFile);
        // The game's lines as it writes them, and the Java host's report of the page it opened.
        for (const char* line : {"Brivo Ad Services | Ad Type: Interstistial | Method: Init",
                                 "isAppInstalled called!", "[host] Chartboost more apps"}) {
            EXPECT_TRUE(has(log, line)) << line << " in " << logFile;
            EXPECT_EQ(has(r.output, line), c.verbose) << line << " on the console:\n" << r.output;
        }
        for (const char* line : {"s  LoadingScene\n", "s  PlayGameScene\n", "s  MainMenuScene\n",
                                 "glamzy: finished with status 0 after", "glamzy: scenes reached (",
                                 "glamzy: popups and layers shown (", "glamzy: frame times: p50",
                                 "glamzy: peak memory", "glamzy: wall time "}) {
            EXPECT_TRUE(has(r.output, line)) << line << " in\n" << r.output;
        }
        // Scenes and what shows over them are listed apart: the privacy notice is a popup.
        std::smatch lists;
        ASSERT_TRUE(
            std::regex_search(r.output, lists,
                              std::regex("scenes reached \\(\\d+\\): ([^\n]*)\n"
                                         "glamzy: popups and layers shown \\(\\d+\\): ([^\n]*)")))
            << r.output;
        EXPECT_TRUE(has(lists[1].str(), "MainMenuScene")) << lists[1];
        EXPECT_FALSE(has(lists[1].str(), "BrivoPrivacyPolicyX")) << lists[1];
        EXPECT_TRUE(has(lists[2].str(), "BrivoPrivacyPolicyX")) << lists[2];
        EXPECT_TRUE(has(r.output, "glamzy: game log: " + logFile.string() + "\n")) << r.output;
        const fs::path page = run / "shots" / "report.html";
        EXPECT_EQ(fs::exists(page), c.shots);
        EXPECT_EQ(has(r.output, "glamzy: page: " + page.string() + "\n"), c.shots) << r.output;
        if (!c.verbose) {
            // Quiet: three scenes, then the end; nothing else.
            size_t lines = 0;
            for (char ch : r.output)
                lines += ch == '\n';
            EXPECT_LE(lines, 14u) << r.output;
        }
    }
}

// A guided monkey with --shots leaves a shot of every screen it reached, named after it, on its
// page; on a pipe its progress comes at every tenth.
TEST_F(QuietRun, AMonkeyShootsEachScreenWhenItFirstShows) {
    const testsupport::CommandResult r = testsupport::runHost(
        GLAMZY_HOST_PROGRAM, "--headless --render none --library " GLAMZY_GAME_LIBRARY
                             " --now-ms 1766000000000 --seed 4 --monkey 600 --guided --shots " +
                                 (dir / "shots").string() + " --data-dir " + dir.string() +
                                 " --trace " + (dir / "trace.jsonl").string());
    ASSERT_EQ(r.status, 0) << r.output;
    size_t progressLines = 0;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);)
        progressLines += has(line, " of 600 monkey events (");
    EXPECT_EQ(progressLines, 10u) << r.output;

    std::set<std::string> shotNames;
    for (const fs::directory_entry& e : fs::directory_iterator(dir / "shots")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("monkey-", 0) == 0 && e.path().extension() == ".png") {
            EXPECT_GT(fs::file_size(e.path()), 1000u) << name << " is drawn";
            shotNames.insert(name);
        }
    }
    std::vector<testsupport::JsonPtr> trace = testsupport::loadJsonLines(dir / "trace.jsonl");
    ASSERT_FALSE(trace.empty());
    json_t* screens = json_object_get(trace.back().get(), "screens");
    ASSERT_GE(json_array_size(screens), 5u);
    for (size_t i = 0; i < json_array_size(screens); ++i) {
        const std::string screen = json_string_value(json_array_get(screens, i));
        bool shot = false;
        for (const std::string& name : shotNames)
            shot = shot || has(name, screen);
        EXPECT_TRUE(shot) << screen << " has no shot";
    }
    const std::string page = readAll(dir / "shots" / "report.html");
    for (const std::string& name : shotNames)
        EXPECT_TRUE(has(page, "\"file\": \"" + name + "\"")) << name << " is not on the page";
    EXPECT_TRUE(has(page, "monkey event ")) << "each shot says at which event";
}
#endif
