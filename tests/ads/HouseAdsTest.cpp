/*
 * Shows the house banner and the full-screen card in a running scene, and checks where they sit,
 * which taps they take and what is left once they close. Setup points the file search at images of
 * set sizes, builds a 768 by 1024 scene with a touch-counting layer in it and then moves time on
 * by frames of a test clock. Taps go through the real touch dispatcher: a higher count on that
 * layer means no ad held the touch back, and an opened store page appears among the recorded host
 * calls.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "AdsTestFixture.h"
#include "ads/BrivoHouseAdsBGX.h"
#include "ads/BrivoHouseAdsX.h"
#include "assets/TextureCache.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "input/TouchDispatcher.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "platform/FileUtils.h"
#include "support/GameClock.h"

using engine::Director;
using engine::Vec2;

namespace {

// Images of known sizes under a temporary resource root.
class HouseAdImages {
public:
    HouseAdImages() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "house_ads_XXXXXX").string();
        // mkdtemp overwrites the six X characters in the buffer it is given, so pattern holds the
        // real directory name afterwards.
        root_ = mkdtemp(pattern.data()) ? pattern : std::string();
        std::filesystem::create_directories(root_ + "/Images/BrivoHouseAds");
        write("Brivo_House_Banner_Portrait.png", 768, 120);
        write("Brivo_House_Interstitial_Portrait.png", 600, 900);
        write("Brivo_House_interstitial_close.png", 80, 80);
        write("Googleplay.png", 200, 60);
        write("Appstore.png", 200, 60);
    }
    ~HouseAdImages() {
        // With an error_code, remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::string& root() const { return root_; }

private:
    void write(const char* name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 120, 255));
        IMG_SavePNG(s, (root_ + "/Images/BrivoHouseAds/" + name).c_str());
        SDL_FreeSurface(s);
    }
    std::string root_;
};

// A layer under everything that counts the touches reaching it.
class TouchProbe : public engine::Layer {
public:
    static TouchProbe* create() {
        auto* probe = new TouchProbe();
        probe->init();
        probe->setTouchMode(engine::TouchMode::OneByOne);
        probe->setTouchEnabled(true);
        // The probe leaves here autoreleased, so a caller that wants to keep it gives it a parent,
        // as SetUp does with the scene.
        return engine::autoreleased(probe);
    }
    bool onTouchBegan(engine::Touch*) override {
        // Counted when a touch begins, so one tap adds exactly one.
        ++touches;
        return true;
    }
    int touches = 0;
};

// Looks at direct children only, so nested menus take one search per level. The dynamic_cast also
// accepts classes derived from T.
template <typename T> std::vector<T*> childrenOfType(engine::Node* parent) {
    std::vector<T*> out;
    for (engine::Node* child : parent->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) out.push_back(typed);
    }
    return out;
}

} // namespace

class HouseAdsTest : public AdsTest {
protected:
    // The images are written once for the suite and shared, as the tests only read them.
    static void SetUpTestSuite() { images = new HouseAdImages(); }
    static void TearDownTestSuite() {
        delete images;
        images = nullptr;
    }

    void SetUp() override {
        AdsTest::SetUp();
        auto* files = engine::FileUtils::getInstance();
        // The search path has to be in place before an ad loads its images.
        files->setSearchPaths({images->root() + "/"});
        files->setResourceDirectory("Images");
        // The director and the dispatcher are shared by the process, so what an earlier test left
        // in them is cleared before the new scene is built.
        Director::getInstance()->reset();
        Director::getInstance()->setFrameSize(engine::Size(768, 1024));
        engine::TouchDispatcher::getInstance()->reset();
        scene = engine::Scene::create();
        probe = TouchProbe::create();
        scene->addChild(probe);
        Director::getInstance()->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        // The house ads object outlives each test, so both ads are taken down while their scene is
        // still there, before the director is reset. This happens whether or not the test showed
        // them.
        house().NHA_hideHouseInterstitialAd();
        house().NHA_hideHouseBannerAd();
        Director::getInstance()->reset();
        engine::TouchDispatcher::getInstance()->reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->reset();
        AdsTest::TearDown();
    }

    static BrivoHouseAdsX& house() { return *BrivoHouseAdsX::sharedBrivoHouseAdsX(); }
    void frame() { clock.advanceFrames(1); }
    // A tap at a world point (the dispatcher takes window points, origin top left).
    static void tap(Vec2 world) {
        auto* touches = engine::TouchDispatcher::getInstance();
        // World y grows upwards and window y downwards, so y is flipped: world y 1000 in the
        // 1024-high window becomes 24.
        const Vec2 window(world.x, Director::getInstance()->getWinSize().height - world.y);
        // Both calls carry touch id 1, which ties the end of the tap to its beginning.
        touches->dispatchTouchesBegan({1}, {window});
        touches->dispatchTouchesEnded({1}, {window});
    }
    static Vec2 centreOf(engine::Node* node) {
        // The point is given in the node's own space, so the result is right wherever its parents
        // have moved it.
        return node->convertToWorldSpace(
            Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    // The interstitial menu holds the card, and the card holds a menu of its own with the close
    // button. Both helpers follow that nesting, so they can be used only while a card is up; at(0)
    // throws if a level has no matching child.
    engine::MenuItem* card() {
        return childrenOfType<engine::MenuItem>(house().interstitialMenu.get()).at(0);
    }
    engine::MenuItem* closeButton() {
        engine::Menu* menu = childrenOfType<engine::Menu>(card()).at(0);
        return childrenOfType<engine::MenuItem>(menu).at(0);
    }

    static HouseAdImages* images;
    engine::Scene* scene = nullptr;
    TouchProbe* probe = nullptr;
    testsupport::GameClock clock;
};

HouseAdImages* HouseAdsTest::images = nullptr;

TEST_F(HouseAdsTest, BannerFollowsEverySceneAndOpensTheStore) {
    house().NHA_showHouseBannerAd();
    EXPECT_EQ(Director::getInstance()->getNotificationNode(), &house());
    engine::MenuItem* item = childrenOfType<engine::MenuItem>(house().bannerMenu.get()).at(0);
    // Half the window's width, and half the banner image's height of 120 below the top edge, so
    // the banner touches the top of the window.
    EXPECT_EQ(item->getPosition(), Vec2(384, 1024 - 60));
    // The parent is checked only after a frame has run, here and after each scene change below.
    frame();
    EXPECT_EQ(house().bannerMenu->getParent(), scene);

    // Showing again keeps the banner it has.
    engine::Node* menu = house().bannerMenu.get();
    house().NHA_showHouseBannerAd();
    EXPECT_EQ(house().bannerMenu.get(), menu);

    for (int change = 0; change < 2; ++change) {
        engine::Scene* next = engine::Scene::create();
        Director::getInstance()->replaceScene(next);
        frame();
        EXPECT_EQ(house().bannerMenu->getParent(), next) << change;
    }

    // The banner spans y 904 to 1024, so this point is on it.
    tap(Vec2(384, 1000));
    EXPECT_EQ(takeHostCalls(), Calls{"openURL(\"market://search?q=pub:Brivo Apps\")"});
    // Unlike the card, the banner stays up after it has been tapped.
    EXPECT_NE(house().bannerMenu, nullptr);

    house().NHA_hideHouseBannerAd();
    EXPECT_EQ(house().bannerMenu, nullptr);
    EXPECT_EQ(Director::getInstance()->getNotificationNode(), nullptr);
    // The scene is searched too, because an empty bannerMenu alone would not show that the menu
    // had left the scene.
    EXPECT_TRUE(childrenOfType<engine::Menu>(Director::getInstance()->getRunningScene()).empty());
    house().NHA_hideHouseBannerAd(); // nothing left to hide
}

TEST_F(HouseAdsTest, CardSlidesInAndOnlyItsButtonsTakeTaps) {
    tap(Vec2(10, 10));
    ASSERT_EQ(probe->touches, 1); // the probe sees taps while no card is up

    house().NHA_showHouseInterstitialAd();
    ASSERT_NE(house().backgroundLayer, nullptr);
    EXPECT_EQ(house().backgroundLayer->getParent(), scene);
    EXPECT_EQ(house().backgroundLayer->getOpacity(), 140);
    EXPECT_EQ(house().backgroundLayer->getContentSize(), engine::Size(768, 1024));
    EXPECT_EQ(house().interstitialMenu->getParent(), scene);
    EXPECT_EQ(house().interstitialMenu->getZOrder(), 1);
    // The menu starts a full window height above its resting place at y 0 and slides down, while
    // the card keeps its place at the centre of the menu.
    EXPECT_EQ(house().interstitialMenu->getPosition(), Vec2(0, 1024));
    EXPECT_EQ(card()->getPosition(), Vec2(384, 512));

    float lowest = 1024;
    for (int f = 0; f < 60; ++f) { // one second
        frame();
        // The smallest y is kept over all 60 frames, since the final position alone would not
        // reveal the overshoot.
        lowest = std::min(lowest, house().interstitialMenu->getPosition().y);
    }
    EXPECT_LT(lowest, 0.0f); // the ease overshoots before it settles
    EXPECT_NEAR(house().interstitialMenu->getPosition().y, 0.0f, 1e-3f);

    // Outside the card (and on it, away from its button, nothing but the card reacts).
    tap(Vec2(10, 10));
    // At its image size of 600 by 900, centred on (384, 512), the card spans x 84 to 684 and y 62
    // to 962, so both taps miss it. The probe's count of 1 dates from before the card opened, so
    // neither tap got through to it.
    tap(Vec2(760, 1020));
    EXPECT_EQ(probe->touches, 1);
    EXPECT_TRUE(takeHostCalls().empty());
    EXPECT_NE(house().interstitialMenu, nullptr);

    tap(centreOf(closeButton()));
    // The close button lies on the card, so this also shows that its tap did not open the store as
    // a tap on the card would.
    EXPECT_TRUE(takeHostCalls().empty());
    EXPECT_EQ(house().interstitialMenu, nullptr);
    EXPECT_EQ(house().backgroundLayer, nullptr);
    EXPECT_TRUE(childrenOfType<BrivoHouseAdsBGX>(scene).empty());
    EXPECT_EQ(scene->getChildren().size(), 1u); // only the probe
    tap(Vec2(10, 10));
    // The count moves again, so nothing of the closed card still holds touches back.
    EXPECT_EQ(probe->touches, 2);
}

TEST_F(HouseAdsTest, TappingTheCardOpensTheStoreAndCloses) {
    house().NHA_showHouseInterstitialAd();
    // One second lets the slide finish, so the tap is aimed at the card in its resting place.
    clock.advanceSeconds(1.0);
    tap(centreOf(card()));
    EXPECT_EQ(takeHostCalls(), Calls{"openURL(\"market://search?q=pub:Brivo Apps\")"});
    EXPECT_EQ(house().interstitialMenu, nullptr);
    EXPECT_TRUE(childrenOfType<BrivoHouseAdsBGX>(scene).empty());
    frame(); // the removed menus are freed at the frame's end without harm
}

TEST_F(HouseAdsTest, SecondRequestLeavesOneBackgroundRegistered) {
    house().NHA_showHouseInterstitialAd();
    // This reference keeps the first background alive after it is replaced. Its address therefore
    // cannot be reused by the second one, and the comparisons below stay meaningful.
    engine::RefPtr<BrivoHouseAdsBGX> first = house().backgroundLayer;
    auto* touches = engine::TouchDispatcher::getInstance();
    EXPECT_TRUE(touches->hasDelegate(first.get()));

    house().NHA_showHouseInterstitialAd();
    EXPECT_NE(house().backgroundLayer, first.get());
    EXPECT_FALSE(touches->hasDelegate(first.get()));
    EXPECT_TRUE(touches->hasDelegate(house().backgroundLayer));
    EXPECT_EQ(childrenOfType<BrivoHouseAdsBGX>(scene).size(), 1u);
    EXPECT_EQ(childrenOfType<engine::Menu>(scene).size(), 1u);

    clock.advanceSeconds(1.0);
    // One close has to be enough after two requests; a background left behind would keep the last
    // tap from the probe.
    tap(centreOf(closeButton()));
    EXPECT_TRUE(childrenOfType<BrivoHouseAdsBGX>(scene).empty());
    tap(Vec2(10, 10));
    EXPECT_EQ(probe->touches, 1);
}

TEST_F(HouseAdsTest, AdLayerReachesTheHouseAds) {
    // In a priority list -1 selects the house ads, as the network name in the log line below
    // shows, so these requests end at the same shared object that house() returns.
    ads().bannerPriorities = {-1};
    ads().NAS_InitBanner();
    EXPECT_NE(house().bannerMenu, nullptr);
    ads().interstitialPriorities["game_mid"] = {-1};
    ads().NAS_ShowInterstitial("game_mid");
    EXPECT_NE(house().interstitialMenu, nullptr);
    EXPECT_TRUE(log.hasLine("Brivo Ad Services | Ad Type: Interstistial | Method: Show | Network: "
                            "BrivoHouseAd | Placement: game_mid"));
}
