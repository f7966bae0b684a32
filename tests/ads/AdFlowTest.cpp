/*
 * Follows the ad service at run time: a request or show goes to the network at a placement's
 * current index, a failure report moves that index on and prepares the next network, and an index
 * equal to the list's size means nothing is left to ask. Banners work the same way with a single
 * list, and can also go back when a better network loads. The tests set lists and indexes
 * directly, then read the recorded host calls, the log and the indexes. Because takeHostCalls()
 * empties the record, a bare call to it discards set-up noise before the step under test.
 */
#include <jansson.h>

#include "AdsTestFixture.h"
#include "core/Director.h"

namespace {
const std::string kStart = "game_start";
// Compared letter by letter with what the service logs, so its spelling has to match the service's
// text.
const char* const kInitLine =
    "Brivo Ad Services | Ad Type: Interstistial | Method: Init | Network: ";
// A source that answers yes, for switching super cross promotion on; passing nullptr takes the
// source out again.
bool superCrossPromoOn() {
    return true;
}
} // namespace

// Starts from the default start list 8, 5, 6 with AdMob in charge at index 0.
TEST_F(AdsTest, FailureMovesToTheNextNetworkAndDuplicatesAreIgnored) {
    ads().NAS_ShowInterstitial(kStart);
    EXPECT_EQ(takeHostCalls(),
              (Calls{event("Monetization", "Ad_Served", "Interstitial_Served_AdMob"),
                     "adMobPresentInterstaial()"}));
    EXPECT_TRUE(log.hasLine(
        "Brivo Ad Services | Ad Type: Interstistial | Method: Show | Network: AdMob | Placement: "
        "game_start"));

    // The report moves the index from 0 to 1 and requests Heyzap at once, but does not show it;
    // showing waits for the next NAS_ShowInterstitial().
    ads().NAS_InterstitialFailedToLoad(8, kStart);
    EXPECT_EQ(indexOf(kStart), 1u);
    EXPECT_EQ(takeHostCalls(),
              (Calls{event("Monetization", "Ad_Failed", "Interstitial_Failed_AdMob"),
                     event("Monetization", "Ad_Requested", "Interstitial_Requested_Heyzap"),
                     "initHZInterstitial(\"main_menu\", 318274659)"}));
    EXPECT_TRUE(log.hasLine(std::string(kInitLine) + "Heyzap | Placement: game_start"));

    // A second report of the same network, one from a network not in charge and, from a network
    // never asked, one for a placement without a list and one for an unknown placement change
    // nothing.
    ads().NAS_InterstitialFailedToLoad(8, kStart);
    ads().NAS_InterstitialFailedToLoad(6, kStart);
    ads().NAS_InterstitialFailedToLoad(9, "game_mid");
    ads().NAS_InterstitialFailedToLoad(9, "no_such_placement");
    EXPECT_EQ(indexOf(kStart), 1u);
    EXPECT_TRUE(takeHostCalls().empty());
    EXPECT_TRUE(log.hasLine("Brivo Ad Services | Ad Type: Interstistial | Method: Failed to Load | "
                            "Network: AdMob | Placement: game_start"));

    // Later shows go straight to the network now in charge.
    ads().NAS_ShowInterstitial(kStart);
    // networkCalls() leaves the analytics events out, so the network's own call can be compared
    // alone.
    EXPECT_EQ(networkCalls(takeHostCalls()), Calls{"showHZInterstitial(\"main_menu\")"});
}

// Three failures in list order take the index 0, 1, 2, 3. Since 3 is the list's size, no network
// is in charge any more.
TEST_F(AdsTest, PlacementRunPastItsEndShowsNothing) {
    for (int network : {8, 5, 6})
        ads().NAS_InterstitialFailedToLoad(network, kStart);
    EXPECT_EQ(indexOf(kStart), 3u);
    takeHostCalls();
    log.clear();

    ads().NAS_InitInterstitial(kStart);
    EXPECT_EQ(takeHostCalls(),
              Calls{event("Monetization", "Ad_Requested", "Interstitial_Requested_House Ads")});
    // The log has its own word for the house ads, different from the display name used in the
    // event.
    EXPECT_EQ(log.startingWith("Brivo Ad Services"),
              Calls{std::string(kInitLine) + "BrivoHouseAd | Placement: game_start"});

    ads().NAS_ShowInterstitial(kStart);
    // The house ads' id must not count as the network in charge, or the index would run on to 4.
    ads().NAS_InterstitialFailedToLoad(-1, kStart);
    EXPECT_TRUE(takeHostCalls().empty());
    EXPECT_EQ(indexOf(kStart), 3u);
}

TEST_F(AdsTest, EventCategoryFollowsThePlacement) {
    // game_mid has no list by default, and a show without a network would send no event to look
    // at.
    ads().interstitialPriorities["game_mid"] = {8};
    const std::pair<const char*, const char*> cases[] = {{"game_start", "Monetization"},
                                                         {"game_mid", "Monetization"},
                                                         {"game_incentive", "Monetization"},
                                                         {"game_end", "CrossPromotion"}};
    for (const auto& [placement, category] : cases) {
        ads().NAS_ShowInterstitial(placement);
        const Calls sent = events(takeHostCalls());
        // Stops here when nothing was sent, because the next check reads the first element.
        ASSERT_EQ(sent.size(), 1u) << placement;
        // rfind with position 0 matches at the start alone, so this compares category and action
        // and leaves the network's label open.
        EXPECT_EQ(sent[0].rfind(std::string("GASendEvent(\"") + category + "\", \"Ad_Served\"", 0),
                  0u)
            << sent[0];
    }
}

// With the source answering yes, a request for the start placement is served from game_end's list.
// Category, network and Chartboost location all follow the placement used, not the one asked for.
TEST_F(AdsTest, SuperCrossPromotionRedirectsInitAndShowToTheEndPlacement) {
    BrivoAdServiceX::setSuperCrossPromoSource(superCrossPromoOn);
    ads().NAS_ShowInterstitial(kStart);
    EXPECT_EQ(takeHostCalls(),
              (Calls{event("CrossPromotion", "Ad_Served", "Interstitial_Served_Chartboost"),
                     "CB.showInterstitial(\"cb_end_loop\")"}));
    ads().NAS_InitInterstitial(kStart);
    EXPECT_EQ(events(takeHostCalls()),
              Calls{event("CrossPromotion", "Ad_Requested", "Interstitial_Requested_Chartboost")});
    // A report from a network the layer never asked is taken for the placement it names.
    ads().NAS_InterstitialFailedToLoad(8, kStart);
    // AdMob heads the start list but was never asked, since both steps above went to Chartboost.
    // The report therefore moves game_start and leaves game_end where it was.
    EXPECT_EQ(indexOf(kStart), 1u);
    EXPECT_EQ(indexOf("game_end"), 0u);
}

// The host calls of most networks carry no placement, so the host fills in one of its own; the
// report must still move the placement the layer asked that network to serve.
TEST_F(AdsTest, AFailureMovesThePlacementTheNetworkWasAskedFor) {
    // AdMob now heads both lists, so the network alone cannot tell which placement its failure
    // belongs to.
    ads().interstitialPriorities["game_end"] = {8, 6}; // as a backend answer may give
    BrivoAdServiceX::setSuperCrossPromoSource(superCrossPromoOn);
    ads().NAS_ShowInterstitial(kStart); // AdMob, asked for "game_end"
    takeHostCalls();
    ads().NAS_InterstitialFailedToLoad(8, kStart); // the host's own placement
    // The service remembers that AdMob was asked for game_end, and that outweighs the game_start
    // named in the report.
    EXPECT_EQ(indexOf("game_end"), 1u);
    EXPECT_EQ(indexOf(kStart), 0u);
    const Calls calls = networkCalls(takeHostCalls());
    // back() on an empty list is undefined, so the test ends here if nothing was prepared.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "CB.cacheInterstitial(\"cb_end_loop\")") << "Chartboost prepared";
    ads().NAS_ShowInterstitial(kStart);
    EXPECT_EQ(networkCalls(takeHostCalls()), Calls{"CB.showInterstitial(\"cb_end_loop\")"});

    // A report naming a placement the network was asked for is taken as it is, so a duplicate
    // cannot move another placement that network also serves.
    BrivoAdServiceX::setSuperCrossPromoSource(nullptr);
    // Goes back to the default lists and zero indexes; game_end had reached 1 above.
    ads().NAS_Initialize();
    // Chartboost heads both lists and is asked for both placements, so each of them is a possible
    // target of its reports.
    ads().interstitialPriorities[kStart] = {6, 5};
    ads().interstitialPriorities["game_end"] = {6, 8};
    ads().NAS_InitInterstitial(kStart);
    ads().NAS_InitInterstitial("game_end");
    ads().NAS_InterstitialFailedToLoad(6, kStart);
    // Heyzap is in charge of game_start by now, so the repeat is ignored there. It must not be
    // passed on to game_end either, where Chartboost is still in charge.
    ads().NAS_InterstitialFailedToLoad(6, kStart);
    EXPECT_EQ(indexOf(kStart), 1u);
    EXPECT_EQ(indexOf("game_end"), 0u);
}

// game_start alone has its own location; the other three placements share one. Caching and showing
// must use the same location, otherwise the ad prepared is not the one shown.
TEST_F(AdsTest, ChartboostLocationByPlacement) {
    const std::pair<const char*, const char*> cases[] = {{"game_start", "cb_rev_loop"},
                                                         {"game_end", "cb_end_loop"},
                                                         {"game_mid", "cb_end_loop"},
                                                         {"game_incentive", "cb_end_loop"}};
    for (const auto& [placement, location] : cases) {
        ads().interstitialPriorities[placement] = {6};
        ads().placementIndexes[placement] = 0;
        ads().NAS_InitInterstitial(placement);
        ads().NAS_ShowInterstitial(placement);
        const Calls calls = networkCalls(takeHostCalls());
        // Chartboost's init makes four calls and its show one. The caching call is thus at 3 and
        // the show at 4, and the size check keeps both reads within the list.
        ASSERT_EQ(calls.size(), 5u) << placement;
        EXPECT_EQ(calls[3], std::string("CB.cacheInterstitial(\"") + location + "\")");
        EXPECT_EQ(calls[4], std::string("CB.showInterstitial(\"") + location + "\")");
    }
}

TEST_F(AdsTest, IncentivePlacementUsesTheRewardedCalls) {
    // Vungle is added behind Heyzap so that the failure below has a network to move to.
    ads().interstitialPriorities["game_incentive"] = {5, 9};
    ads().NAS_InitInterstitial("game_incentive");
    ads().NAS_ShowInterstitial("game_incentive");
    // This report is what initialises Vungle. Its init call is the one plain placements use,
    // whereas Heyzap has separate rewarded calls for both init and show.
    ads().NAS_InterstitialFailedToLoad(5, "game_incentive");
    ads().NAS_ShowInterstitial("game_incentive");
    EXPECT_EQ(networkCalls(takeHostCalls()),
              (Calls{"initHZIncentivizedAd()", "showHZIncentivizedAd()",
                     "initializeVungle(\"glamzyVgl7c2e9f4\")", "playIncentivizedVungleAd()"}));
}

TEST_F(AdsTest, NothingHappensBeforeTheFirstConfiguration) {
    // A false showAds stands for the state before configuration. The lists are still filled, so it
    // is this flag that holds the calls back.
    ads().showAds = false;
    ads().NAS_InitInterstitial(kStart);
    ads().NAS_ShowInterstitial(kStart);
    ads().NAS_InterstitialFailedToLoad(8, kStart);
    ads().NAS_InitBanner();
    ads().NAS_ShowBanner();
    ads().NAS_BannerFailedToLoad(8);
    EXPECT_TRUE(takeHostCalls().empty());
    // The failure reports are ignored too, so the first network is still in charge once ads are
    // switched on.
    EXPECT_EQ(indexOf(kStart), 0u);
    EXPECT_EQ(ads().bannerIndex, 0u);
    // Hiding has no such guard.
    ads().NAS_HideBanner();
    EXPECT_EQ(takeHostCalls(), Calls{"adMobHideBanner()"});
}

// Every network's interstitial steps: the host calls and whether the step writes its line.
TEST_F(AdsTest, InterstitialDispatchPerNetwork) {
    // Host calls and log lines are recorded separately because one can occur without the other:
    // AdMob's init logs without calling the host, and network 16's init does neither although its
    // show does both.
    struct Case {
        int id;
        Calls init;
        bool initLogs;
        Calls show;
        bool showLogs;
    };
    const Case cases[] = {
        {0, {}, false, {}, false},
        {1, {}, false, {}, false},
        {2, {}, false, {}, false},
        {3, {"initializePHInterstial(\"main_menu\")"}, true, {}, true},
        {4,
         {"IM_InitInterstitial(\"4f2a9c1e7b3d5f8a0c6e2b9d1f4a7c3e\", 412375690L)"},
         true,
         {},
         true},
        {5,
         {"initHZInterstitial(\"main_menu\", 318274659)"},
         true,
         {"showHZInterstitial(\"main_menu\")"},
         true},
        {6,
         {"CB.setAppId(\"5a1f3c9e0b7d2e4f6a8c1b3d\")",
          "CB.setAppSignature(\"3e9a1c7f5b2d8e4a6c0f9b1d3a5e7c2f4b6d8a0e\")", "CB.startSession()",
          "CB.cacheInterstitial(\"cb_end_loop\")"},
         true,
         {"CB.showInterstitial(\"cb_end_loop\")"},
         true},
        {7, {"adcolonyInitialize(\"app7c2e9f41b6d3\")"}, true, {}, true},
        {8, {}, true, {"adMobPresentInterstaial()"}, true},
        {9, {"initializeVungle(\"glamzyVgl7c2e9f4\")"}, true, {"playVungleAd()"}, true},
        {10, {}, true, {}, true},
        {11, {"startAirPushSmartAds()"}, true, {}, true},
        {12, {}, true, {}, true},
        {13,
         {"flurryAdsInitializeAds()", "flurryAdsFetchAdsForSpace(\"VIDEO_AD_SPACE\")"},
         true,
         {"flurryAdsDisplayAdsForSpace(\"VIDEO_AD_SPACE\")"},
         true},
        {14, {"initStartAppInterstitial()"}, true, {"showStartAppInterstitial()"}, true},
        {15, {"initAppNextInterstitial()"}, true, {"showAppNextInterstitial()"}, true},
        {16, {}, false, {"showMobileCoreInterstitial()"}, true},
        {99, {}, false, {}, false},
    };
    // game_mid takes the plain path: not the rewarded calls of game_incentive, nor the Chartboost
    // location of game_start.
    const std::string placement = "game_mid";
    for (const Case& c : cases) {
        // A list of one at index 0 puts the network under test in charge.
        ads().interstitialPriorities[placement] = {c.id};
        ads().placementIndexes[placement] = 0;
        log.clear();
        ads().NAS_InitInterstitial(placement);
        EXPECT_EQ(networkCalls(takeHostCalls()), c.init) << "init " << c.id;
        EXPECT_EQ(log.startingWith("Brivo Ad Services").size(), c.initLogs ? 1u : 0u) << c.id;
        // Cleared between the steps so that the count below covers the show alone.
        log.clear();
        ads().NAS_ShowInterstitial(placement);
        EXPECT_EQ(networkCalls(takeHostCalls()), c.show) << "show " << c.id;
        EXPECT_EQ(log.startingWith("Brivo Ad Services").size(), c.showLogs ? 1u : 0u) << c.id;
    }
    // The word in the line is not always the display name.
    const std::pair<int, const char*> words[] = {
        {3, "PlayHaven"}, {13, "Flurry"}, {12, "AppLovin"}};
    for (const auto& [id, word] : words) {
        // The index is still 0 from the loop above, as no failure was reported, so changing the
        // list is enough.
        ads().interstitialPriorities[placement] = {id};
        log.clear();
        ads().NAS_InitInterstitial(placement);
        // Networks 3 and 13 have no display name, yet the log names them; the log words therefore
        // do not come from getNetworkName().
        EXPECT_TRUE(log.hasLine(std::string(kInitLine) + word + " | Placement: game_mid")) << id;
    }
}

// For Leadbolt and AdMob, showing repeats the same host call as initialising. Networks 1 and 10
// write log lines without reaching the host, and 5 does nothing for banners.
TEST_F(AdsTest, BannerDispatchPerNetwork) {
    struct Case {
        int id;
        Calls init, show, hide;
        // A total over init, show and hide, so it does not tell which step is silent: network 10
        // writes 2 lines where AdMob writes 3.
        int lines; // log lines over the three steps
    };
    const Case cases[] = {
        {1, {}, {}, {}, 3},
        {2,
         {"startLeadBoltServices(\"527194836\")"},
         {"startLeadBoltServices(\"527194836\")"},
         {"hideLeadBoltBannerAd()"},
         3},
        {5, {}, {}, {}, 0},
        {8,
         {"adMobInitializeBanner(\"a14f2c9e7b3d5a1\")"},
         {"adMobInitializeBanner(\"a14f2c9e7b3d5a1\")"},
         {"adMobHideBanner()"},
         3},
        {10, {}, {}, {}, 2},
    };
    for (const Case& c : cases) {
        ads().bannerPriorities = {c.id};
        ads().bannerIndex = 0;
        log.clear();
        ads().NAS_InitBanner();
        // The request event is filtered out here. The show and hide checks below compare the
        // unfiltered record, which proves that those steps send no event.
        EXPECT_EQ(networkCalls(takeHostCalls()), c.init) << c.id;
        ads().NAS_ShowBanner();
        EXPECT_EQ(takeHostCalls(), c.show) << c.id;
        ads().NAS_HideBanner();
        EXPECT_EQ(takeHostCalls(), c.hide) << c.id;
        EXPECT_EQ(log.startingWith("Brivo Ad Services | Ad Type: Banner").size(),
                  static_cast<size_t>(c.lines))
            << c.id;
    }
}

// The list order is the order of preference. A failure moves the banner to the right, and a load
// of a network further left brings it back.
TEST_F(AdsTest, BannerFallbackAndReturnToABetterNetwork) {
    ads().bannerPriorities = {8, 2};
    ads().NAS_InitBanner();
    EXPECT_EQ(takeHostCalls(),
              (Calls{event("Monetization", "Ad_Requested", "Banner_Requested_AdMob"),
                     "adMobInitializeBanner(\"a14f2c9e7b3d5a1\")"}));
    // Unlike the later return to AdMob, this counts as a new request and sends an event.
    ads().NAS_BannerFailedToLoad(8);
    EXPECT_EQ(ads().bannerIndex, 1u);
    EXPECT_EQ(takeHostCalls(),
              (Calls{event("Monetization", "Ad_Requested", "Banner_Requested_Leadbolt"),
                     "startLeadBoltServices(\"527194836\")"}));

    // Loads of the network in charge or of one not listed leave it alone.
    ads().NAS_BannerLoaded(2);
    ads().NAS_BannerLoaded(4);
    EXPECT_EQ(ads().bannerIndex, 1u);
    EXPECT_TRUE(takeHostCalls().empty());

    // AdMob is at position 0, ahead of Leadbolt at 1, so it takes over again.
    ads().NAS_BannerLoaded(8);
    EXPECT_EQ(ads().bannerIndex, 0u);
    // The old banner is hidden before the better one is shown, so the two do not overlap. No
    // request event is sent, because the network had already loaded.
    EXPECT_EQ(takeHostCalls(),
              (Calls{"hideLeadBoltBannerAd()", "adMobInitializeBanner(\"a14f2c9e7b3d5a1\")"}));
    EXPECT_TRUE(
        log.hasLine("Brivo Ad Services | Ad Type: Banner | Method: Hide | Network: Leadbolt"));
}

// A failure moves the banner on by initialising the next network's banner, even where that
// network's show step only logs; reports from a network not in charge move nothing.
TEST_F(AdsTest, BannerFallbackInitialisesTheNextNetworkOnlyForTheNetworkInCharge) {
    // InMobi picks its banner slot by frame height; 1024 falls in the tallest band, which gives
    // the 412375691 expected below.
    engine::Director::getInstance()->setFrameSize(engine::Size(768, 1024));
    // One failure report with the index and the network calls it should leave behind. The rows
    // build on each other, so their order matters.
    struct Report {
        int network;
        uint32_t indexAfter;
        Calls calls;
    };
    // The index goes 0, 1, 1, 1, 2, 3: the reports that name the network in charge at that moment,
    // 8, then 4, then 2, are the ones that move it.
    const Report reports[] = {
        {4, 0, {}}, // not in charge yet
        {8, 1, {"IM_InitBanner(\"4f2a9c1e7b3d5f8a0c6e2b9d1f4a7c3e\", 412375691L)"}},
        {8, 1, {}}, // late, AdMob no longer in charge: no second banner
        {2, 1, {}},
        {4, 2, {"startLeadBoltServices(\"527194836\")"}},
        {2, 3, {}}, // the last network: nothing left to ask
    };
    ads().bannerPriorities = {8, 4, 2};
    ads().NAS_InitBanner();
    // Drops AdMob's own request so that the first row starts with an empty record.
    takeHostCalls();
    for (const Report& r : reports) {
        // Adds the network to any failure message inside the loop.
        SCOPED_TRACE(r.network);
        ads().NAS_BannerFailedToLoad(r.network);
        EXPECT_EQ(ads().bannerIndex, r.indexAfter);
        EXPECT_EQ(networkCalls(takeHostCalls()), r.calls);
    }
}

TEST_F(AdsTest, BannerFailureAtTheLastNetworkEndsTheBanner) {
    ads().bannerPriorities = {8, 2};
    // Starts with Leadbolt, the last entry, in charge.
    ads().bannerIndex = 1;
    ads().NAS_BannerFailedToLoad(2);
    // 2 is the list's size, which marks the banner as ended. The index stays valid as a value but
    // must no longer be used to read the list.
    EXPECT_EQ(ads().bannerIndex, 2u);
    ads().NAS_InitBanner();
    ads().NAS_ShowBanner();
    ads().NAS_HideBanner();
    ads().NAS_BannerFailedToLoad(2);
    // Position 0 is ahead of the index, so without that guard this load would bring the banner
    // back.
    ads().NAS_BannerLoaded(8); // the guard of the banner in charge applies here too
    EXPECT_EQ(ads().bannerIndex, 2u);
    EXPECT_TRUE(takeHostCalls().empty());
}

// The slot changes at 320, 468 and 720, and the lower bound belongs to the taller band. Below 320
// no banner is requested.
TEST_F(AdsTest, InMobiBannerSlotByFrameHeight) {
    // The heights just under a bound show that they are not rounded up first: 319.9 gets nothing
    // and 719.9 still gets the middle slot.
    const std::pair<float, const char*> cases[] = {
        {300, nullptr},         {319.9f, nullptr},   {320, "412375693L"},
        {467, "412375693L"},    {468, "412375692L"}, {719, "412375692L"},
        {719.9f, "412375692L"}, {720, "412375691L"}, {2048, "412375691L"}};
    ads().bannerPriorities = {4};
    for (const auto& [height, slot] : cases) {
        // The width stays at 480 throughout, so the height alone decides the outcome.
        engine::Director::getInstance()->setFrameSize(engine::Size(480, height));
        ads().NAS_InitBanner();
        // A null slot stands for no network call at all.
        const Calls expected =
            slot ? Calls{std::string("IM_InitBanner(\"4f2a9c1e7b3d5f8a0c6e2b9d1f4a7c3e\", ") +
                         slot + ")"}
                 : Calls{};
        EXPECT_EQ(networkCalls(takeHostCalls()), expected) << height;
    }
}

// Text is compared as a whole, so key order and the absence of spaces are part of what the dump
// promises.
TEST_F(AdsTest, DumpShowsListsAndIndexes) {
    // Moves one index off 0, so the dump is seen to report the current value and not a default.
    ads().NAS_InterstitialFailedToLoad(8, kStart);
    EXPECT_EQ(
        ads().dumpState(),
        "{\"showAds\":true,\"placements\":{\"game_end\":{\"list\":[6],\"index\":0},"
        "\"game_incentive\":{\"list\":[5],\"index\":0},\"game_mid\":{\"list\":null,\"index\":0},"
        "\"game_start\":{\"list\":[8,5,6],\"index\":1}},\"banner\":{\"list\":[8],\"index\":0}}");
}

TEST_F(AdsTest, DumpStaysJsonWhatEverThePlacementTagHolds) {
    // Holds a quote, a backslash, a newline, a tab and a control character, all of which JSON
    // requires to be escaped inside a string.
    const std::string tag = "odd \"tag\"\\\n\t\x01";
    ads().placementIndexes[tag] = 2;
    json_error_t error;
    // A real parser is the judge here: it rejects a dump in which one of those characters was left
    // raw.
    json_t* dump = json_loads(ads().dumpState().c_str(), 0, &error);
    ASSERT_NE(dump, nullptr) << error.text;
    // Looking up the original tag proves that the escaped text decodes to the same characters, not
    // merely that the dump parses. Both lookups return borrowed references.
    json_t* placement = json_object_get(json_object_get(dump, "placements"), tag.c_str());
    EXPECT_EQ(json_integer_value(json_object_get(placement, "index")), 2);
    // Frees the whole tree; the nested objects belong to it and must not be released separately.
    json_decref(dump);
    // Takes the odd tag out of the service's indexes again once the dump has been checked.
    ads().placementIndexes.erase(tag);
}
