// --unlock-all: the host writes the daily bonus's own settings, so the game unlocks everything as
// after the last bonus, and a later run without the option still finds it so.
#include <gtest/gtest.h>
#include <jansson.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/HostProcess.h"
#include "support/Json.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readAll;

using testsupport::JsonPtr;
using testsupport::loadJson;

// Into the character selection (the privacy notice comes only on the first launch), a dump, then
// the fourth character's card.
std::string script(bool firstLaunch) {
    return std::string("0 wait @playNowButton\n+0.2 tap @playNowButton\n") +
           (firstLaunch ? "+2.2 tap @acceptButton\n" : "+2.2 wait @playButton\n") +
           "+1.5 tap @playButton\n"
           "+2.5 dump selection.json\n"
           "+0.1 tap @character_4\n"
           "+2.5 dump after-card.json\n"
           "+0.1 quit\n";
}

TEST(UnlockAll, EveryItemAndCharacterIsOpenAndStaysOpenThroughTheGamesOwnSettings) {
#ifndef GLAMZY_GAME_LIBRARY
    GTEST_SKIP() << "the game library is not built";
#else
    const fs::path dir =
        fs::temp_directory_path() / ("glamzy_unlock_all_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // A store whose bonus is switched off: the option grants, it does not switch anything back on.
    std::ofstream(dir / "data/UserDefault.txt") << "glamzy-settings 1\n"
                                                   "DLB_CCDefaults_Key_RewardType=s:0\n"
                                                   "end 1\n";
    auto run = [&](const std::string& shots, const std::string& extra) {
        fs::create_directories(dir / shots);
        std::ofstream(dir / "script.txt") << script(shots == "first");
        return testsupport::runHost(GLAMZY_HOST_PROGRAM,
                                    "--headless --library " GLAMZY_GAME_LIBRARY " --now-ms "
                                    "1766000000000 --seed 3 --data-dir " +
                                        (dir / "data").string() + " --shots " +
                                        (dir / shots).string() + " --script " +
                                        (dir / "script.txt").string() + " " + extra);
    };
    const struct {
        const char* label;
        const char* shots;
        const char* options;
    } runs[] = {{"with --unlock-all", "first", "--unlock-all"},
                {"the next run, without", "second", ""}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.label);
        const testsupport::CommandResult result = run(r.shots, r.options);
        ASSERT_EQ(result.status, 0) << result.output;
        JsonPtr selection = loadJson((dir / r.shots / "selection.json").string());
        ASSERT_TRUE(selection);
        json_t* game = json_object_get(selection.get(), "game");
        EXPECT_EQ(json_array_size(json_object_get(game, "locked")), 0u)
            << json_dumps(json_object_get(game, "locked"), 0);
        json_t* root = json_object_get(selection.get(), "root");
        for (const char* lock : {"lock_3", "lock_4"})
            EXPECT_EQ(testsupport::findNamed(root, lock), nullptr) << lock;
        json_t* bonus = json_object_get(game, "dailyBonus");
        EXPECT_EQ(testsupport::jsonInteger(bonus, "unlockIndex"), 37);
        EXPECT_EQ(testsupport::jsonInteger(bonus, "rewardType"), 0);

        // The fourth card leads on instead of sliding in the play-daily notice.
        JsonPtr after = loadJson((dir / r.shots / "after-card.json").string());
        ASSERT_TRUE(after);
        EXPECT_EQ(testsupport::jsonText(after.get(), "scene"), "SoapScene");
        EXPECT_EQ(testsupport::jsonText(
                      json_object_get(json_object_get(after.get(), "game"), "player"), "customer"),
                  "customer_4");
    }
    const std::string store = readAll(dir / "data/UserDefault.txt");
    EXPECT_NE(store.find("\nDLB_CCDefaults_Key_UnlockIndex=s:37\n"), std::string::npos) << store;
    EXPECT_NE(store.find("\nDLB_CCDefaults_Key_RewardType=s:0\n"), std::string::npos) << store;
    if (!HasFailure()) fs::remove_all(dir);
#endif
}

} // namespace
