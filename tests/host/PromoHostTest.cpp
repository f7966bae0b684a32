// The start-up flow in the desktop host against the stand-in backend: the backend's list reaches
// the promotion screens once its icons are on disk.
#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ShippedStandIn.h"
#include "StandInBackend.h"
#include "support/HostProcess.h"
#include "support/Json.h"

namespace fs = std::filesystem;

namespace {

// The result is borrowed from the dump, so it is valid only while the caller keeps that dump alive
// and must not be released. A dump without "game" gives null here, since json_object_get passes
// null on.
json_t* crossPromoOf(const testsupport::JsonPtr& dump) {
    return json_object_get(json_object_get(dump.get(), "game"), "crossPromo");
}

// The image of the named icon item (its first child), or "".
std::string iconImage(const testsupport::JsonPtr& dump, const char* name) {
    json_t* item = testsupport::findNamed(json_object_get(dump.get(), "root"), name);
    // The item is borrowed from the dump as well. With no node of that name the "" makes the
    // caller's comparison with a path fail as an ordinary expectation.
    return item ? testsupport::jsonText(json_array_get(json_object_get(item, "children"), 0),
                                        "image")
                : "";
}

TEST(PromoHost, TheBackendsGamesShowOnceTheirIconsAreOnDisk) {
    const fs::path dir =
        fs::temp_directory_path() / ("glamzy_promo_host_" + std::to_string(::getpid()));
    // A failed run leaves its folder behind and process ids come round again. Icons left in data
    // would let the first launch find them and report "server" instead of "local".
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // The play-game screen has to be dumped before the tap that leaves it. The temporary stream
    // closes at the end of this statement, so the script is complete on disk before the host is
    // started.
    std::ofstream(dir / "script.txt") << "0 wait @playNowButton\n"
                                         "+0.1 dump play.json\n"
                                         "+0.1 tap @playNowButton\n"
                                         "+2.0 tap @playButton\n"
                                         "+2.5 dump selection.json\n"
                                         "+0.1 quit\n";
    standin::StandInBackend backend(shippedStandIn());
    ASSERT_GT(backend.start(), 0);

    // The host gets the same data folder through --data-dir, and the image in the dump is compared
    // with this string exactly. PonyGroomer is entry 0 of the backend's list, hence iconItems[0]
    // below.
    const std::string firstIcon = (dir / "data/promoIcons/PonyGroomer.png").string();
    // The first launch builds the play-game scene as the list arrives, before any icon is
    // downloaded; the second finds them from the first.
    const struct {
        const char* label;
        // Each launch writes to its own folder, so dumps of the first can't pass for those of the
        // second.
        const char* shots;
        const char* playGameSource;
    } runs[] = {{"first launch", "first", "local"}, {"second launch", "second", "server"}};
    // The order of the runs matters: both use the one data folder, and the second launch expects
    // the icons that the first one stored there.
    for (const auto& run : runs) {
        SCOPED_TRACE(run.label);
        const fs::path shots = dir / run.shots;
        fs::create_directories(shots);
        const testsupport::CommandResult result = testsupport::runHost(
            GLAMZY_HOST_PROGRAM, "--headless --backend " + backend.baseUrl() + " --data-dir " +
                                     (dir / "data").string() + " --shots " + shots.string() +
                                     " --script " + (dir / "script.txt").string());
        ASSERT_EQ(result.status, 0) << result.output;

        testsupport::JsonPtr play = testsupport::loadJson((shots / "play.json").string());
        ASSERT_TRUE(play);
        json_t* promo = crossPromoOf(play);
        EXPECT_EQ(testsupport::jsonText(promo, "playGameSource"), run.playGameSource);
        json_t* names = json_object_get(promo, "serverGames");
        // Four games are expected on both launches, even where the source is still "local": having
        // the list and showing it are separate states.
        ASSERT_EQ(json_array_size(names), 4u);
        EXPECT_STREQ(json_string_value(json_array_get(names, 0)), "PonyGroomer");
        if (std::string(run.playGameSource) == "server") {
            EXPECT_EQ(iconImage(play, "iconItems[0]"), firstIcon);
        }

        testsupport::JsonPtr selection = testsupport::loadJson((shots / "selection.json").string());
        ASSERT_TRUE(selection);
        EXPECT_EQ(testsupport::jsonText(selection.get(), "scene"), "CharacterSelectionScene");
        // By this later screen the source is "server" on the first launch too, because the icons
        // have been stored in the meantime.
        EXPECT_EQ(testsupport::jsonText(crossPromoOf(selection), "bannerSource"), "server");
        EXPECT_EQ(iconImage(selection, "iconItems[0]"), firstIcon);
        // Index 3 is the last of the four games, so finding it shows that the row of icons goes to
        // the end of the list.
        EXPECT_NE(testsupport::findNamed(json_object_get(selection.get(), "root"), "iconItems[3]"),
                  nullptr);
    }
    // One backend serves both launches and its record runs on across them, so an extra recorded
    // request in either one breaks this count.
    EXPECT_EQ(backend.requests().size(), 2u);
    backend.stop();
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// The backend answering a second late: a headless run waits for it, so the list reaches the
// game in the frame after the request, in every render mode, and the play-game screen is built
// from its arrival rather than from the splash's own way out; the icons follow a frame later.
TEST(PromoHost, ASlowBackendsAnswersComeOnTheSameFramesWhateverTheRenderMode) {
    const fs::path dir =
        fs::temp_directory_path() / ("glamzy_promo_slow_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "0 wait @playNowButton\n"
                                         "+0.1 dump play.json\n"
                                         "+0.1 quit\n";
    standin::StandInBackend::Options options = shippedStandIn();
    // The mode is set before the backend is built from these options; everything else stays as in
    // the test above.
    options.misbehaviour = standin::Misbehaviour::Slow;
    standin::StandInBackend backend(options);
    ASSERT_GT(backend.start(), 0);

    const char* modes[] = {"none", "all"};
    // Index i stands for the same render mode here, in crossPromo and in modes, which lets the two
    // runs be compared after the loop.
    std::vector<std::string> httpLines[2];
    std::string crossPromo[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(modes[i]);
        const fs::path run = dir / modes[i];
        // Unlike the launches above, each mode starts with an empty data folder. With a shared one
        // the second mode would find the icons of the first, and its source and requests would
        // differ.
        fs::create_directories(run / "data");
        const testsupport::CommandResult result = testsupport::runHost(
            GLAMZY_HOST_PROGRAM, std::string("--headless --render ") + modes[i] + " --backend " +
                                     backend.baseUrl() + " --data-dir " + (run / "data").string() +
                                     " --shots " + run.string() + " --script " +
                                     (dir / "script.txt").string() + " --trace " +
                                     (run / "trace.jsonl").string());
        ASSERT_EQ(result.status, 0) << result.output;

        // -1 means not seen. A list that was never sent fails the check against 0, and one that
        // was never answered stays below listSent.
        double listSent = -1, listAnswered = -1;
        std::vector<double> iconsSent, iconsAnswered;
        for (const testsupport::JsonPtr& line :
             testsupport::loadJsonLines((run / "trace.jsonl").string())) {
            if (testsupport::jsonText(line.get(), "kind") != "http") continue;
            // Sorted keys make equal objects give equal text. json_dumps allocates the string, so
            // it is copied into the vector and then freed.
            char* text = json_dumps(line.get(), JSON_SORT_KEYS | JSON_COMPACT);
            httpLines[i].push_back(text);
            std::free(text);
            const double t = json_number_value(json_object_get(line.get(), "t"));
            const bool sent = testsupport::jsonText(line.get(), "op") == "send";
            // Any URL without "/icons/" counts as the list, and any op other than "send" counts as
            // an answer.
            if (testsupport::jsonText(line.get(), "url").find("/icons/") != std::string::npos) {
                (sent ? iconsSent : iconsAnswered).push_back(t);
            } else {
                (sent ? listSent : listAnswered) = t;
            }
        }
        ASSERT_GE(listSent, 0);
        ASSERT_GE(listAnswered, listSent) << "the list had no answer by the end of the run";
        // The trace shows one frame despite the second of delay. One frame is about 0.0167 s and
        // two are 0.0333 s, so a tolerance of 0.001 s tells them apart.
        EXPECT_NEAR(listAnswered - listSent, 1.0 / 60, 1e-3);
        ASSERT_EQ(iconsSent.size(), 4u);
        ASSERT_EQ(iconsAnswered.size(), 4u);
        // For example, a list sent at 2.0 is answered at 2.0167; the icons are requested at that
        // same time and answered at about 2.0333.
        for (double t : iconsSent)
            EXPECT_DOUBLE_EQ(t, listAnswered);
        for (double t : iconsAnswered)
            EXPECT_NEAR(t - listAnswered, 1.0 / 60, 1e-3);

        testsupport::JsonPtr play = testsupport::loadJson((run / "play.json").string());
        ASSERT_TRUE(play);
        json_t* promo = crossPromoOf(play);
        EXPECT_EQ(json_array_size(json_object_get(promo, "serverGames")), 4u);
        EXPECT_EQ(testsupport::jsonText(promo, "playGameSource"), "local");
        char* text = json_dumps(promo, JSON_SORT_KEYS | JSON_COMPACT);
        crossPromo[i] = text;
        std::free(text);
        // The icons finish in any order within their frame.
        std::sort(httpLines[i].begin(), httpLines[i].end());
    }
    // Whole lines are compared, time and URL included, so a request that moved by a single frame
    // in one mode fails here.
    EXPECT_EQ(httpLines[0], httpLines[1]);
    EXPECT_EQ(crossPromo[0], crossPromo[1]);
    backend.stop();
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

} // namespace
