/*
 * Checks how the ad service turns network entries into the lists it works from. The first tests
 * call its static helpers alone: key to id, id to display name, list lookups and the priority
 * sort. The AdsTest cases then run a whole configuration, built in or from a backend dictionary,
 * and read the resulting lists and indexes from the service's public fields. The last one goes
 * through configureDictionary, which configures and then prepares the banner and the start and end
 * placements, so its result is seen as host calls.
 */
#include <initializer_list>
#include <tuple>

#include "AdsTestFixture.h"

namespace {

// An entry as the tables write it; its position is left out because entries() numbers the rows
// itself.
struct Entry {
    const char* name;
    int priority;
    const char* type;
};

// Positions count up from 0 in the order written, independently of the priority: ADMOB 5 and
// CHARTBOOST 1 get positions 0 and 1, so a sort by position would not pass for one by priority.
NetworkAdList entries(std::initializer_list<Entry> list) {
    NetworkAdList out;
    int position = 0;
    for (const Entry& e : list)
        out.push_back(NetworkAdObj::create(e.name, position++, e.priority, e.type));
    return out;
}

} // namespace

// Case and trailing blanks count, so "admob" and "ADMOB " are as unknown as "APPLOVIN". Unknown,
// empty and null keys all give 0.
TEST(AdNetworkTable, BackendKeysMatchExactly) {
    const std::tuple<const char*, int> cases[] = {
        {"iADS", 1},       {"LEADBOLT", 2}, {"PLAYHAVEN", 3}, {"INMOBI", 4}, {"HEYZAP", 5},
        {"CHARTBOOST", 6}, {"ADCOLONY", 7}, {"ADMOB", 8},     {"VUNGLE", 9}, {"MOBIGIRL", 10},
        {"AIRPUSH", 11},   {"admob", 0},    {"IADS", 0},      {"AdMob", 0},  {"ADMOB ", 0},
        {"", 0},           {"APPLOVIN", 0}, {nullptr, 0},
    };
    for (const auto& [key, id] : cases) {
        // The null key is replaced for the message because streaming a null character pointer is
        // undefined.
        EXPECT_EQ(BrivoAdServiceX::IntegerValueforString(key), id) << (key ? key : "(null)");
    }
}

// Having an id does not imply having a display name: 3 is a known backend key and still gets the
// fallback text. Of the negative ids tested, -1 has a name of its own and -2 does not.
TEST(AdNetworkTable, DisplayNames) {
    const std::tuple<int, const char*> cases[] = {
        {-1, "House Ads"},
        {0, "No Ad Network found"},
        {1, "iAds"},
        {3, "No Ad Network found"},
        {5, "Heyzap"},
        {8, "AdMob"},
        {12, "AppLovin"},
        {13, "No Ad Network found"},
        {16, "MobileCore"},
        {17, "No Ad Network found"},
        {99, "No Ad Network found"},
        {-2, "No Ad Network found"},
    };
    for (const auto& [id, name] : cases)
        EXPECT_STREQ(BrivoAdServiceX::getNetworkName(id), name) << id;
}

// Network 8 stands at 0 and 2, and 0 is reported. A result of -1 means absent; as an id looked
// for, -1 is simply not in this list.
TEST(AdNetworkTable, ListQueriesReportTheFirstPosition) {
    const std::vector<int> list = {8, 5, 8, 6};
    EXPECT_EQ(BrivoAdServiceX::indexOfNetworkInList(8, list), 0);
    EXPECT_EQ(BrivoAdServiceX::indexOfNetworkInList(6, list), 3);
    EXPECT_EQ(BrivoAdServiceX::indexOfNetworkInList(4, list), -1);
    EXPECT_TRUE(BrivoAdServiceX::isNetworkAvailable(5, list));
    EXPECT_FALSE(BrivoAdServiceX::isNetworkAvailable(-1, list));
    EXPECT_FALSE(BrivoAdServiceX::isNetworkAvailable(8, {}));
}

// Stability matters because the order of equal priorities is the order in which networks are
// tried. In the five-entry case ADMOB and INMOBI share 1 and HEYZAP and CHARTBOOST share 2, and
// both pairs keep their written order behind VUNGLE at 0.
TEST(AdPrioritySort, AscendingAndStableForEqualPriorities) {
    struct Case {
        std::initializer_list<Entry> in;
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {{{"ADMOB", 3, ""}, {"CHARTBOOST", 3, ""}}, {"ADMOB", "CHARTBOOST"}},
        {{{"ADMOB", 5, ""}, {"CHARTBOOST", 1, ""}}, {"CHARTBOOST", "ADMOB"}},
        {{{"HEYZAP", 2, ""},
          {"ADMOB", 1, ""},
          {"CHARTBOOST", 2, ""},
          {"INMOBI", 1, ""},
          {"VUNGLE", 0, ""}},
         {"VUNGLE", "ADMOB", "INMOBI", "HEYZAP", "CHARTBOOST"}},
        {{{"A", 4, ""}, {"B", 3, ""}, {"C", 2, ""}, {"D", 1, ""}}, {"D", "C", "B", "A"}},
        {{{"ONLY", 7, ""}}, {"ONLY"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        NetworkAdList list = entries(c.in);
        std::vector<std::string> names;
        // The sorted entries are read from the return value here; the check below reads the list
        // that was passed in, which is sorted as well.
        for (const auto& e : BrivoAdServiceX::bubble_sort(list))
            names.push_back(e->getAdName());
        EXPECT_EQ(names, c.out);
    }
    // A hole in the list sorts as priority 0 instead of crashing.
    NetworkAdList withHole = entries({{"ADMOB", 2, ""}, {"HEYZAP", -1, ""}});
    // The hole goes in at the front and has to move: -1 is below its 0 and 2 is above, so it ends
    // up between HEYZAP and ADMOB.
    withHole.insert(withHole.begin(), nullptr);
    BrivoAdServiceX::bubble_sort(withHole);
    EXPECT_EQ(withHole[0]->getAdName(), "HEYZAP");
    EXPECT_EQ(withHole[1], nullptr);
    EXPECT_EQ(withHole[2]->getAdName(), "ADMOB");
}

// Switching showAds off first proves that NAS_Initialize() turns it on.
TEST_F(AdsTest, DefaultConfiguration) {
    ads().showAds = false;
    ads().NAS_Initialize();
    EXPECT_TRUE(ads().showAds);
    const std::map<std::string, std::vector<int>> lists = {
        {"game_start", {8, 5, 6}}, {"game_end", {6}}, {"game_incentive", {5}}};
    EXPECT_EQ(ads().interstitialPriorities, lists);
    // game_mid has an index although the default configuration gives it no list.
    const std::map<std::string, uint32_t> indexes = {
        {"game_start", 0}, {"game_mid", 0}, {"game_end", 0}, {"game_incentive", 0}};
    EXPECT_EQ(ads().placementIndexes, indexes);
    EXPECT_EQ(ads().bannerPriorities, (std::vector<int>{8}));
    EXPECT_EQ(ads().bannerIndex, 0u);
}

TEST_F(AdsTest, BackendConfigurationGroupsSortsAndDrops) {
    AdPlacementDictionary dictionary;
    // Of the interstitials, ADMOB 1, admob 2, CHARTBOOST 3 and ADMOB 9 remain, which gives 8, 0,
    // 6, 8. The type must match exactly, so the lower-case "interstitial" and the "Video" entry
    // drop out. The two banners sort to 8, 2.
    dictionary["at_launch"] = entries({{"CHARTBOOST", 3, "Interstitial"},
                                       {"ADMOB", 1, "Interstitial"},
                                       {"LEADBOLT", 2, "Banner"},
                                       {"ADMOB", 1, "Banner"},
                                       {"VUNGLE", 0, "Video"},
                                       {"HEYZAP", 0, "interstitial"},
                                       {"admob", 2, "Interstitial"},
                                       {"ADMOB", 9, "Interstitial"}});
    dictionary["at_mid"] = entries({{"VUNGLE", 9, "Interstitial"}, {"INMOBI", 1, "Interstitial"}});
    // HEYZAP and CHARTBOOST tie at 2 and keep their order. The banner entry here adds nothing to
    // the banner list, which has a single 8 from at_launch.
    dictionary["at_end"] = entries(
        {{"HEYZAP", 2, "Interstitial"}, {"CHARTBOOST", 2, "Interstitial"}, {"ADMOB", 1, "Banner"}});
    dictionary["at_other"] = entries({{"ADMOB", 0, "Interstitial"}});
    // Both indexes are moved off 0 so that the checks below can show the configuration resets
    // them.
    ads().placementIndexes["game_start"] = 2;
    ads().bannerIndex = 1;

    ads().NAS_Initialize(dictionary);

    EXPECT_TRUE(ads().showAds); // kept from the default configuration
    // Whole maps are compared, so this also proves that at_other makes no placement and that the
    // default game_incentive list is gone.
    const std::map<std::string, std::vector<int>> lists = {
        {"game_start", {8, 0, 6, 8}}, // unknown key as 0; the same network twice stays twice
        {"game_mid", {9, 4}},         // answer order, not sorted
        {"game_end", {5, 6}},
    };
    EXPECT_EQ(ads().interstitialPriorities, lists);
    const std::map<std::string, uint32_t> indexes = {
        {"game_start", 0}, {"game_mid", 0}, {"game_end", 0}};
    EXPECT_EQ(ads().placementIndexes, indexes);
    EXPECT_EQ(ads().bannerPriorities, (std::vector<int>{8, 2}));
    EXPECT_EQ(ads().bannerIndex, 0u);
    EXPECT_TRUE(log.hasLine("priority List Array Interstitals Start CHARTBOOST"));
    EXPECT_TRUE(log.hasLine("AT_End HEYZAP"));
    EXPECT_TRUE(log.hasLine("At_Mid INMOBI"));
}

TEST_F(AdsTest, BackendConfigurationWithOnlyEndEntries) {
    AdPlacementDictionary dictionary;
    dictionary["at_end"] = entries({{"CHARTBOOST", 1, "Interstitial"}});
    ads().NAS_Initialize(dictionary);
    EXPECT_EQ(ads().interstitialPriorities["game_start"], std::vector<int>{});
    EXPECT_EQ(ads().interstitialPriorities["game_end"], std::vector<int>{6});
    EXPECT_TRUE(ads().bannerPriorities.empty());
    // count() is used because looking the key up with [] would create it.
    EXPECT_EQ(ads().interstitialPriorities.count("game_incentive"), 0u);

    // An empty list still reports the request, labelled with the house ads, and shows nothing.
    takeHostCalls();
    ads().NAS_InitInterstitial("game_start");
    ads().NAS_ShowInterstitial("game_start");
    ads().NAS_InitBanner();
    EXPECT_EQ(takeHostCalls(),
              Calls{event("Monetization", "Ad_Requested", "Interstitial_Requested_House Ads")});
}

TEST_F(AdsTest, ConfigureDictionaryPreparesBannerAndBothPlacements) {
    ads().showAds = false;
    // A null dictionary selects the default configuration.
    ads().configureDictionary(nullptr);
    EXPECT_EQ(ads().interstitialPriorities["game_incentive"], std::vector<int>{5});
    // The order is banner, start placement, end placement. AdMob's interstitial request shows up
    // as an event alone, since its init step makes no host call; Chartboost's takes four.
    const Calls expected = {
        event("Monetization", "Ad_Requested", "Banner_Requested_AdMob"),
        "adMobInitializeBanner(\"a14f2c9e7b3d5a1\")",
        event("Monetization", "Ad_Requested", "Interstitial_Requested_AdMob"),
        event("CrossPromotion", "Ad_Requested", "Interstitial_Requested_Chartboost"),
        "CB.setAppId(\"5a1f3c9e0b7d2e4f6a8c1b3d\")",
        "CB.setAppSignature(\"3e9a1c7f5b2d8e4a6c0f9b1d3a5e7c2f4b6d8a0e\")",
        "CB.startSession()",
        "CB.cacheInterstitial(\"cb_end_loop\")",
    };
    EXPECT_EQ(takeHostCalls(), expected);

    AdPlacementDictionary dictionary;
    // With nothing but a start entry there is no banner to request, and the end placement has an
    // empty list, so it reports the house ads under its own category.
    dictionary["at_launch"] = entries({{"HEYZAP", 1, "Interstitial"}});
    ads().configureDictionary(&dictionary);
    EXPECT_EQ(takeHostCalls(),
              (Calls{event("Monetization", "Ad_Requested", "Interstitial_Requested_Heyzap"),
                     "initHZInterstitial(\"main_menu\", 318274659)",
                     event("CrossPromotion", "Ad_Requested", "Interstitial_Requested_House Ads")}));
}
