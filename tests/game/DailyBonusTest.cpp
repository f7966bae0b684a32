/*
 * Checks when the daily bonus grants an item, which item that is, what gets saved and how a later
 * launch reads it back, damaged values included. A Launch stands for one run of the game: it sets
 * the clock, fills fresh catalogs, reads the store and queues the items, and visits then move the
 * clock on. The store is shared by the whole process and is pointed at a file in a temporary
 * directory, so values have to be seeded before a Launch is built. The unlock index counts the
 * queue entries used so far, which makes entry index - 1 the latest grant.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "DailyBonus.h"
#include "GameManager.h"
#include "core/AutoreleasePool.h"
#include "platform/SystemClock.h"
#include "platform/TempDir.h"
#include "platform/UserDefault.h"

using engine::UserDefault;

namespace {

constexpr int64_t kT0 = 1700000000000; // a first launch, in ms
constexpr int64_t kHour = 3600000;
constexpr int64_t kDay = 24 * kHour;

// The key names as they stand in saved files. If the game used another spelling, progress already
// stored under these would no longer be found.
constexpr char kLastOpened[] = "DLB_CCDefaults_Key_LastOpened";
constexpr char kUnlockIndex[] = "DLB_CCDefaults_Key_UnlockIndex";
constexpr char kUnlockDelay[] = "DLB_CCDefaults_Key_UnlockDelay";
constexpr char kRewardType[] = "DLB_CCDefaults_Key_RewardType";

// One run of the game as the daily bonus sees it: fresh catalogs with default locks, a fresh
// bonus initialised from the store, the launch queue.
struct Launch {
    // The order matters: a first launch stores the current time while this runs, so the clock is
    // set before anything else, and the catalogs are filled before the queue is built from their
    // entries.
    explicit Launch(int64_t now) {
        engine::setSystemClockStart(now);
        catalogs = engine::autoreleased(new GameManager());
        catalogs->getData();
        bonus.initializeDailyLoginBonus();
        catalogs->queueDailyBonusItems(&bonus);
    }
    // A main-menu visit at `now`: the unlocked item's name, or "" when nothing was granted.
    std::string visit(int64_t now) {
        engine::setSystemClockStart(now);
        // Counted before the check so that the outcome can be judged by its effect on the items as
        // well as by the returned text.
        const size_t before = lockedCount();
        const std::optional<std::string> text = bonus.checkDailyBonus();
        if (!text) {
            EXPECT_EQ(lockedCount(), before) << "nothing granted, yet an item was unlocked";
            return "";
        }
        // A grant opens exactly one item, even when the index moves further because entries that
        // were already open are passed over.
        EXPECT_EQ(lockedCount(), before - 1);
        // The index has already moved on: after the first grant it is 1 and the item is entry 0,
        // blush_5.
        return bonus.bonusItems[static_cast<size_t>(bonus.unlockIndex) - 1]->itemName;
    }
    size_t lockedCount() const {
        size_t n = 0;
        for (const auto& item : bonus.bonusItems)
            n += item->locked;
        return n;
    }

    // Holds on to the autoreleased manager for the length of the launch. Being declared before the
    // bonus, it is also destroyed after it.
    engine::RefPtr<GameManager> catalogs;
    DailyBonus bonus;
};

class DailyBonusTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::resetForPath(dir / "settings.txt"); }
    // Store, clock and pool belong to the process, not to the test, so each is put back here;
    // otherwise the next test would start with this one's file and time.
    void TearDown() override {
        UserDefault::resetForPath("");
        engine::resetSystemClock();
        engine::AutoreleasePool::instance().drain();
    }
    // The default is a text the game does not store, which keeps a missing key apart from an empty
    // or zero value.
    std::string stored(const char* key) { return store->getStringForKey(key, "<absent>"); }
    // The store as the next process sees it: only what was flushed.
    void reopenStore() { UserDefault::resetForPath(dir / "settings.txt"); }

    TempDir dir;
    // Fetched once and used after later resetForPath() calls, so these tests rely on a reset
    // reloading the same object instead of replacing it.
    UserDefault* store = UserDefault::getInstance();
};

} // namespace

TEST_F(DailyBonusTest, ScheduleOverTime) {
    struct Visit {
        int64_t at;           // ms after kT0
        const char* unlocked; // "" for no grant
    };
    struct Case {
        const char* name;
        std::map<std::string, std::string> saved; // before the launch at kT0
        std::vector<Visit> visits;
        // Can be negative: a case may start with a grant made days before kT0 and expect that time
        // to remain.
        int64_t lastOpenedAfter; // stored time at the end, ms after kT0
        const char* unlockIndexAfter;
    };
    // The wait runs from the stored time, which moves at a first launch or a grant and not on a
    // visit without one. A grant stores the time of the visit: after 30 days away the next is due
    // at day 31, and missed days are not made up. With a stored time 2 h ahead, a visit at 24 h is
    // just 22 h past it and gets nothing, while 26 h is exactly one day and grants.
    const Case cases[] = {
        {"first launch waits one day", {}, {{0, ""}, {kDay - 1, ""}, {kDay, "blush_5"}}, kDay, "1"},
        {"23h59 after a grant is too early, 24h is not",
         {},
         {{kDay, "blush_5"}, {2 * kDay - 60000, ""}, {2 * kDay, "hair_5"}},
         2 * kDay,
         "2"},
        {"thirty days away give one item, the next a day later",
         {},
         {{30 * kDay, "blush_5"}, {30 * kDay + 1, ""}, {31 * kDay, "hair_5"}},
         31 * kDay,
         "2"},
        {"switched off", {{kRewardType, "0"}}, {{0, ""}, {40 * kDay, ""}}, 0, "0"},
        {"a stored time in the future counts from that moment",
         {{kLastOpened, std::to_string(kT0 + 2 * kHour)}},
         {{0, ""}, {kDay, ""}, {kDay + 2 * kHour, "blush_5"}},
         kDay + 2 * kHour,
         "1"},
        {"longer delay",
         {{kUnlockDelay, "3"}},
         {{2 * kDay, ""}, {3 * kDay, "blush_5"}},
         3 * kDay,
         "1"},
        {"used up: nothing, and the time of the last grant stays",
         {{kUnlockIndex, "37"}, {kLastOpened, std::to_string(kT0 - 5 * kDay)}},
         {{0, ""}, {kDay, ""}},
         -5 * kDay,
         "37"},
        {"an index past the queue grants nothing and stays",
         {{kUnlockIndex, "50"}, {kLastOpened, std::to_string(kT0 - 5 * kDay)}},
         {{0, ""}},
         -5 * kDay,
         "50"},
        {"unparsable time counts as a first launch",
         {{kLastOpened, "yesterday"}},
         {{kDay - 1, ""}, {kDay, "blush_5"}},
         kDay,
         "1"},
        {"unparsable delay reads 0: a grant on every visit",
         {{kUnlockDelay, "one"}},
         {{0, "blush_5"}, {1, "hair_5"}},
         1,
         "2"},
        {"unparsable index reads 0", {{kUnlockIndex, "x7"}}, {{kDay, "blush_5"}}, kDay, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a directory of its own, so nothing saved by one case reaches the next.
        TempDir fresh;
        UserDefault::resetForPath(fresh / "settings.txt");
        for (const auto& [key, value] : c.saved)
            store->setStringForKey(key, value);
        // The file is read again at the end. A case without a grant may write nothing further, and
        // its seeded values would then be missing.
        store->flush();

        Launch launch(kT0);
        for (const Visit& v : c.visits)
            EXPECT_EQ(launch.visit(kT0 + v.at), v.unlocked) << "visit at +" << v.at << " ms";
        // Reloading drops whatever was not flushed, so the two checks below see the file and not
        // values left in memory.
        UserDefault::resetForPath(fresh / "settings.txt"); // what the next process reads
        EXPECT_EQ(stored(kLastOpened), std::to_string(kT0 + c.lastOpenedAfter));
        EXPECT_EQ(stored(kUnlockIndex), c.unlockIndexAfter);
    }
}

TEST_F(DailyBonusTest, GrantTextNamesTheCategoryAndStateIsSavedAsDecimalText) {
    Launch launch(kT0);
    EXPECT_EQ(stored(kLastOpened), std::to_string(kT0)) << "first launch stores its time";
    // Calls the bonus directly instead of through visit(), which returns the item's name and would
    // lose the text.
    engine::setSystemClockStart(kT0 + kDay);
    const std::optional<std::string> text = launch.bonus.checkDailyBonus();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "Congratulations !! You have unlocked \n a Blush. Keep returning each day "
                     "to unlock \n new cool items");
    // From here on the values come from the file. Delay and reward type were never seeded, so
    // their 1s are the defaults the game saves by itself.
    reopenStore();
    EXPECT_EQ(stored(kUnlockIndex), "1");
    EXPECT_EQ(stored(kUnlockDelay), "1");
    EXPECT_EQ(stored(kRewardType), "1");
    EXPECT_EQ(stored(kLastOpened), std::to_string(kT0 + kDay));
}

// A kill can land between any two writes of the settings file, so every state written must be
// one the next launch can live with: never the grant's time without its unlock.
TEST_F(DailyBonusTest, AGrantReachesTheDiskInOneWrite) {
    // The launch is made before the observer is set, so the files collected below belong to the
    // grant alone.
    Launch launch(kT0);
    std::vector<std::string> written;
    // Reads the complete file after each write, which gives a list of the states a sudden end
    // could leave behind.
    UserDefault::setWrittenObserver([&](const std::string& path) {
        std::ifstream in(path);
        written.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    EXPECT_EQ(launch.visit(kT0 + kDay), "blush_5");
    UserDefault::setWrittenObserver(nullptr);
    const std::string grantTime = std::string(kLastOpened) + "=s:" + std::to_string(kT0 + kDay);
    // The line break is part of the search text; without it an index such as 10 would match as
    // well.
    const std::string unlocked = std::string(kUnlockIndex) + "=s:1\n";
    ASSERT_FALSE(written.empty());
    for (const std::string& file : written) {
        const bool hasGrantTime = file.find(grantTime) != std::string::npos;
        const bool hasUnlock = file.find(unlocked) != std::string::npos;
        // Fails only for a file with the new time but no unlock, a state that would cost the
        // player a day and the item. The old time with either index passes.
        EXPECT_TRUE(!hasGrantTime || hasUnlock) << "grant time without its unlock:\n" << file;
    }
    // Proves that the grant did reach the file; otherwise the loop above would pass on files that
    // never held the new time.
    EXPECT_NE(written.back().find(grantTime), std::string::npos);
}

// Entries 0 and 1 are opened by hand, so the grant goes to entry 2, eyeshade_5. The index ends at
// 3: two passed over and one granted.
TEST_F(DailyBonusTest, AlreadyUnlockedEntriesAreSkippedAndCountAsConsumed) {
    Launch launch(kT0);
    launch.bonus.bonusItems[0]->locked = false;
    launch.bonus.bonusItems[1]->locked = false;
    EXPECT_EQ(launch.visit(kT0 + kDay), "eyeshade_5");
    EXPECT_EQ(launch.bonus.unlockIndex, 3);
}

TEST_F(DailyBonusTest, EarnedUnlocksComeBackAtEveryLaunch) {
    {
        Launch first(kT0);
        EXPECT_EQ(first.visit(kT0 + kDay), "blush_5");
        EXPECT_EQ(first.visit(kT0 + 2 * kDay), "hair_5");
        EXPECT_EQ(first.visit(kT0 + 3 * kDay), "eyeshade_5");
    }
    reopenStore();
    Launch restart(kT0 + 3 * kDay + kHour);
    const Catalog<BaseItem>& queue = restart.bonus.getBonusItemsList();
    ASSERT_EQ(queue.size(), 37u);
    for (size_t i = 0; i < queue.size(); ++i)
        EXPECT_EQ(queue[i]->locked, i >= 3) << queue[i]->itemName;
    // Catalog numbering starts at 1, so position 4 is blush_5, the first entry of the queue.
    // Position 5 is blush_6, eighth in the queue and still locked after three grants.
    EXPECT_FALSE(restart.catalogs->blushesData[4]->locked) << "unlocked in the catalog itself";
    EXPECT_TRUE(restart.catalogs->blushesData[5]->locked);
    // This is 24 h after the third grant but just 23 h after the restart, so the wait carries on
    // across launches.
    EXPECT_EQ(restart.visit(kT0 + 4 * kDay), "lipstick_5");
}

// A first launch with the clock at 0 stores 0; the next launch keeps that time instead of taking
// itself for the first one, so the first grant still comes a day after the first launch.
TEST_F(DailyBonusTest, AFirstLaunchAtTimeZeroIsRememberedAsOne) {
    {
        Launch first(0);
        EXPECT_EQ(stored(kLastOpened), "0");
    }
    reopenStore();
    // Starts 12 h after the first launch. If a stored 0 were taken for no time at all, the wait
    // would begin here and the first grant would not come until 36 h.
    Launch second(kDay / 2);
    EXPECT_EQ(stored(kLastOpened), "0");
    EXPECT_EQ(second.visit(kDay / 2), "");
    EXPECT_EQ(second.visit(kDay), "blush_5");
}

// What a launch reads back opens exactly the items it counts, up to the whole queue.
TEST_F(DailyBonusTest, AStoredIndexOpensExactlyThatManyItemsAtLaunch) {
    // One item, one short of the whole queue, and the whole queue, where no entry stays locked.
    for (const size_t earned : {size_t(1), size_t(36), size_t(37)}) {
        SCOPED_TRACE(earned);
        TempDir fresh;
        UserDefault::resetForPath(fresh / "settings.txt");
        store->setStringForKey(kUnlockIndex, std::to_string(earned));
        store->setStringForKey(kLastOpened, std::to_string(kT0 - kHour));
        store->flush();
        Launch launch(kT0);
        const Catalog<BaseItem>& queue = launch.bonus.getBonusItemsList();
        ASSERT_EQ(queue.size(), 37u);
        for (size_t i = 0; i < queue.size(); ++i)
            EXPECT_EQ(queue[i]->locked, i >= earned) << queue[i]->itemName;
    }
}

// A damaged stored index (negative, or beyond 32 bits where cutting it to fit would give 2)
// counts as none used: nothing unlocks at launch and the next grant is the queue's first item.
TEST_F(DailyBonusTest, ADamagedStoredIndexCountsAsNoneUsed) {
    // The last value does not fit into 64 bits either, so it covers a number too long to be read
    // at all.
    for (const char* damaged : {"-3", "4294967298", "99999999999999999999"}) {
        SCOPED_TRACE(damaged);
        TempDir fresh;
        UserDefault::resetForPath(fresh / "settings.txt");
        store->setStringForKey(kUnlockIndex, damaged);
        // Two days back, so that a grant is due at once and the visit below can show which item
        // the index leads to.
        store->setStringForKey(kLastOpened, std::to_string(kT0 - 2 * kDay));
        store->flush();
        Launch launch(kT0);
        // Leaves open whether a negative index is kept or turned into 0. What counts is that
        // nothing is open and that the next grant sets it to 1.
        EXPECT_LE(launch.bonus.unlockIndex, 0);
        EXPECT_EQ(launch.lockedCount(), 37u);
        EXPECT_EQ(launch.visit(kT0), "blush_5");
        EXPECT_EQ(launch.bonus.unlockIndex, 1);
    }
}

// The saved state of a player with 20 unlocks, as the game writes it, with one line damaged in
// the ways a file meets outside the game: the rest of it is still the player's.
TEST_F(DailyBonusTest, OneDamagedLineLeavesTheRestOfTheSavedState) {
    // The letter before each value gives its type, and the closing line counts the entries between
    // it and the header, seven here.
    const std::string saved = "glamzy-settings 1\n"
                              "BrivoPrivacyPolicy=b:true\n"
                              "DLB_CCDefaults_Key_LastOpened=s:" +
                              std::to_string(kT0) +
                              "\n"
                              "DLB_CCDefaults_Key_RewardType=s:1\n"
                              "DLB_CCDefaults_Key_UnlockDelay=s:1\n"
                              "DLB_CCDefaults_Key_UnlockIndex=s:20\n"
                              "GameSessionCount=i:1\n"
                              "isAfterFirstSession=b:true\n"
                              "end 7\n";
    // The search goes on behind the inserted text. When a line break is replaced by a text that
    // itself ends in one, searching from the same place would find it again without end.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string out = saved;
        for (size_t at = out.find(from); at != std::string::npos;
             at = out.find(from, at + to.size()))
            out.replace(at, from.size(), to);
        return out;
    };
    struct Case {
        const char* name;
        std::string content;
        int sessionCount; // an unparsable value reads as 0
    };
    const Case cases[] = {
        {"CRLF endings", replaced("\n", "\r\n"), 1},
        {"an end count not updated", replaced("end 7", "end 6"), 1},
        {"a session count that is not a number", replaced("i:1", "i:abc"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir fresh;
        // Written straight to disk, because going through the store would produce a well-formed
        // file and lose the damage.
        fresh.write("settings.txt", c.content);
        UserDefault::resetForPath(fresh / "settings.txt");
        Launch launch(kT0 + kHour);
        EXPECT_EQ(launch.bonus.unlockIndex, 20);
        // 37 queued items less the 20 already earned.
        EXPECT_EQ(launch.lockedCount(), 17u);
        EXPECT_EQ(launch.bonus.getLastOpened(), kT0);
        EXPECT_TRUE(store->getBoolForKey("BrivoPrivacyPolicy", false));
        EXPECT_TRUE(launch.catalogs->checkAfterFisrtSession()) << "not a first launch again";
        EXPECT_EQ(store->getIntegerForKey("GameSessionCount", 0), c.sessionCount);
    }
}

// A catalog shorter than the lipsticks leaves its missing entries out of the queue.
TEST_F(DailyBonusTest, EntriesPastTheEndOfAShortCatalogAreDropped) {
    // The steps of a Launch done by hand, since the catalog has to be cut after it is filled and
    // before the queue is built from it.
    engine::setSystemClockStart(kT0);
    engine::RefPtr<GameManager> catalogs = engine::autoreleased(new GameManager());
    catalogs->getData();
    catalogs->hairData.resize(6); // hair_1 .. hair_6
    DailyBonus bonus;
    bonus.initializeDailyLoginBonus();
    catalogs->queueDailyBonusItems(&bonus);
    ASSERT_EQ(bonus.getBonusItemsList().size(), 34u) << "hair_7 .. hair_9 left out";
    for (const auto& item : bonus.getBonusItemsList())
        ASSERT_NE(item, nullptr);
    // The items behind a dropped entry close up and no null is left in its place. hair_5 and
    // hair_6 come before the first gap and keep positions 1 and 8.
    EXPECT_EQ(bonus.getBonusItemsList()[1]->itemName, "hair_5");
    EXPECT_EQ(bonus.getBonusItemsList()[8]->itemName, "hair_6");
}

// A saved index is a mere count into this queue, so the order must be the same at each launch;
// otherwise a stored 3 would open other items than the three that were earned.
TEST_F(DailyBonusTest, LaunchQueueHoldsTheSameThirtySevenItemsWhateverTheSavedState) {
    std::vector<std::string> expected;
    // Five rounds of seven kinds make 35, and the two customers bring it to 37: customer_3 after
    // the second round, at position 14, and customer_4 at the very end.
    for (int n = 5; n <= 9; ++n) {
        for (const char* kind :
             {"blush", "hair", "eyeshade", "lipstick", "earing", "accessory", "lense"})
            expected.push_back(std::string(kind) + "_" + std::to_string(n));
        if (n == 6) expected.push_back("customer_3");
        if (n == 9) expected.push_back("customer_4");
    }
    ASSERT_EQ(expected.size(), 37u);
    const std::map<std::string, std::string> savedStates[] = {
        {},
        {{kUnlockIndex, "5"}},
        {{kUnlockIndex, "37"}, {kRewardType, "0"}},
        {{kUnlockIndex, "-3"}, {kLastOpened, "garbage"}, {kUnlockDelay, "7"}},
    };
    for (const auto& saved : savedStates) {
        TempDir fresh;
        UserDefault::resetForPath(fresh / "settings.txt");
        for (const auto& [key, value] : saved)
            store->setStringForKey(key, value);
        store->flush();
        Launch launch(kT0);
        std::vector<std::string> names;
        for (const auto& item : launch.bonus.getBonusItemsList())
            names.push_back(item->itemName);
        EXPECT_EQ(names, expected) << saved.size() << " saved keys";
    }
}
