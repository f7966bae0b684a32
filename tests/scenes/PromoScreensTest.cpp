/*
 * Puts the promoted-games banner and the play-game screen on a running scene and judges them by
 * node positions, by the calls recorded for the host and by the dumped state. A typical test makes
 * a game list by hand or takes one from CrossPromoX, shows it through a fixture helper, moves the
 * clock on, empties the record with takeCalls, taps and reads the record again. That order
 * matters: a slide or an icon still due needs its frames before a tap, and calls left from
 * building the screen would blur the counts. Installed packages, brand, orientation and the
 * backend's list live in shared singletons, so they are set before the banner or screen that
 * depends on them is built.
 */
#include <SDL.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "CharacterSelectionScene.h"
#include "GameManager.h"
#include "GameStateDump.h"
#include "MainMenuScene.h"
#include "SceneFixture.h"
#include "ads/BrivoAdServiceX.h"
#include "assets/PngWriter.h"
#include "assets/TextureCache.h"
#include "backend/BrivoGRPServer.h"
#include "backend/BrivoHTTPServiceX.h"
#include "backend/CrossPromo.h"
#include "backend/CrossPromoX.h"
#include "backend/HouseIconsBannerLayer.h"
#include "backend/PlayGameScene.h"
#include "config/GameConfig.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/MenuItem.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/ScrollView.h"
#include "nodes/TransitionFade.h"
#include "platform/TempDir.h"

namespace {

// Every built-in package, comma-separated.
std::string allBuiltInPackages() {
    // Each name gets a comma after it, the last one too, so two packages a and b give "a,b,".
    std::string packages;
    for (const GameConfig::PromotedGame& game : GameConfig::kPromotedGames)
        packages += std::string(game.packageName) + ",";
    return packages;
}

// Builds a list entry whose title follows from its priority (2 gives "Game2"). The icon path is
// passed both as the image address and as the local path, so an existing file counts as an icon
// already on disk. Callers put the result into a CrossPromoList at once.
CrossPromo* game(int priority, const std::string& icon, const std::string& link,
                 const std::string& package) {
    return CrossPromo::create(priority, ("Game" + std::to_string(priority)).c_str(), icon.c_str(),
                              icon.c_str(), link.c_str(), "", package.c_str());
}

// The text under which the host records an opened link, quotes included, for comparison with
// takeCalls. It opens nothing itself, and the link goes in unescaped.
std::string openURL(const std::string& link) {
    return "openURL(\"" + link + "\")";
}

// Both show helpers replace the running scene, so lookups and taps by name after a call concern
// the screen shown last.
class PromoScreensTest : public SceneTest {
protected:
    // The banner made for the running screen, on a plain scene so nothing else is in the way.
    HouseIconsBannerLayer* showBanner(HouseIconsBannerLayer* banner) {
        // The z-order 100 is the one the banner also has on the character selection screen.
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(banner, 100);
        runScene(scene);
        return banner;
    }
    // Runs the play-game screen for these games and returns its layer, the first child of the
    // running scene. The cast gives null if that child is of another type, which is why callers
    // that use the pointer assert it first.
    PlayGameScene* showPlayGame(const CrossPromoList& games) {
        nextScene = engine::Scene::create();
        runScene(PlayGameScene::scene(nextScene, games));
        clock.advanceFrames(1); // the icons come in the frames after the build
        return dynamic_cast<PlayGameScene*>(running()->getChildren()[0]);
    }
    // Feeds a list in through the game manager's response callback, as if the backend had
    // answered, with no request made. The list goes by pointer, and callers keep it alive until
    // their checks are done.
    static void deliver(const CrossPromoList& games) {
        GameManager::sharedGameManager()->onCrossPromoResponse(&games, false);
    }

    // The scene handed to the play-game screen as its successor. Being a member, it keeps its
    // reference after showPlayGame returns; the next call replaces it.
    engine::RefPtr<engine::Scene> nextScene;
};

// Ten games are built in and none is installed here, so the banner has more to show than it has
// places. On the 768 x 1024 screen it spans the full width and a tenth of the height.
TEST_F(PromoScreensTest, TheBannerShowsTheFirstFourGamesAlongItsWidth) {
    HouseIconsBannerLayer* banner =
        showBanner(CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBanner());
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->getContentSize().width, 768);
    EXPECT_FLOAT_EQ(banner->getContentSize().height, 102.4f);
    ASSERT_EQ(banner->iconItems.size(), 4u);
    // Fractions of the width, 0.22 apart: the icons start at 76.8, 245.76, 414.72 and 583.68.
    // Their height of 10.24 is a tenth of the banner's.
    const float xs[] = {0.1f, 0.32f, 0.54f, 0.76f};
    for (int i = 0; i < 4; ++i) {
        engine::MenuItem* icon = banner->iconItems[static_cast<size_t>(i)];
        EXPECT_EQ(icon->getName(), "iconItems[" + std::to_string(i) + "]");
        EXPECT_EQ(icon->getTag(), i);
        EXPECT_NEAR(icon->getPositionX(), xs[i] * 768, 0.01f) << i;
        EXPECT_NEAR(icon->getPositionY(), 10.24f, 0.01f) << i;
    }
    EXPECT_EQ(find("publisherButton"), nullptr);
    // CrossPromoX also keeps a pointer to the banner it has just made.
    EXPECT_EQ(CrossPromoX::sharedCrossPromoX()->iconBanner, banner);
}

TEST_F(PromoScreensTest, InstalledGamesAreSkippedAndNoneLeftShowsThePublisher) {
    struct Case {
        int brand, orientation;
        const char* image;
        const char* publisher;
    };
    const Case cases[] = {
        {2, 1, "CrossPromoX/cpx_banner_fizzwick_portrait.png", "Fizzwick Games"},
        {1, 2, "CrossPromoX/cpx_banner_brivoapps_landscape.png", "Brivo Apps"},
    };
    // With all the built-in packages installed no game is left to promote, so both cases reach the
    // publisher's button.
    setInstalled(allBuiltInPackages());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.publisher);
        // Brand and orientation are set before the banner is built, since the button's width and
        // the publisher's name are expected to follow them.
        GameManager::sharedGameManager()->publisherBrand = c.brand;
        GameManager::sharedGameManager()->screenOrientation = c.orientation;
        HouseIconsBannerLayer* banner =
            showBanner(CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBanner());
        EXPECT_TRUE(banner->iconItems.empty());
        engine::Node* publisher = find("publisherButton");
        ASSERT_NE(publisher, nullptr);
        // The button is as wide as the screen: 768 in portrait (orientation 1), 1024 in landscape
        // (2).
        EXPECT_FLOAT_EQ(publisher->getContentSize().width, c.orientation == 1 ? 768 : 1024);
        // Outlasts the slide, which is over by 0.35 s, so the button rests in its final place when
        // it is tapped.
        advance(0.4);
        // Drops what building and showing the banner recorded, so the counts below belong to the
        // tap alone.
        takeCalls();
        ASSERT_TRUE(tap("publisherButton"));
        const std::vector<std::string> calls = takeCalls();
        EXPECT_EQ(count(calls, event("CrossPromoX", "Banner>MarketPubURL", c.publisher)), 1u);
        // The space goes to the store as it is.
        EXPECT_EQ(count(calls, openURL(std::string("market://search?q=pub:") + c.publisher)), 1u);
    }
}

TEST_F(PromoScreensTest, TheBannerSlidesInFromItsEdge) {
    struct Case {
        int position;
        float start, end;
    };
    // Position 1 is the top edge: the banner starts just above the screen at 1024 and ends at
    // 921.6, its upper side on the edge. Position 2 is the bottom: it starts a full banner height
    // below the screen and ends at 0.
    const Case cases[] = {{1, 1024, 1024 - 102.4f}, {2, -102.4f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        GameManager::sharedGameManager()->promoBannerPosition = c.position;
        HouseIconsBannerLayer* banner =
            CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBanner();
        // Read before the banner is on a scene: it has to be off the screen from its creation, or
        // its first frame would show it in place.
        EXPECT_NEAR(banner->getPositionY(), c.start, 0.01f);
        showBanner(banner);
        advance(0.15);
        // Halfway after 0.15 s: about 972.8 when coming from the top, -51.2 from the bottom.
        EXPECT_NEAR(banner->getPositionY(), 0.5f * (c.start + c.end), 2.0f);
        advance(0.2);
        EXPECT_NEAR(banner->getPositionY(), c.end, 0.01f);
        EXPECT_FLOAT_EQ(banner->getPositionX(), 0);
    }
}

// The window rectangle a node's content covers.
engine::Rect worldRect(const engine::Node* node) {
    // Two opposite corners are converted rather than one corner and the size, so any scale on the
    // node or its parents is counted. The result holds for nodes that are neither rotated nor
    // mirrored; otherwise the corners would not be the low and the high one.
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Size size = node->getContentSize();
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y));
}

// Icons from the backend are drawn in the built-in icons' 80 x 80 slot whatever their pixels, and
// answer taps there alone: a 400 x 400 icon once lay over PLAY, and, the answer being cached, every
// later launch's tap on PLAY opened the promoted game's store page.
TEST_F(PromoScreensTest, AnIconOfAnySizeKeepsToItsSlot) {
    TempDir dir;
    // One icon too large, one of another shape and one too small. Fitted into 80 x 80 they are
    // drawn at 80 x 80 (scale 0.2), 80 x 16 (scale 80/300) and 80 x 80 (scale 10), so the longer
    // side is 80 each time.
    const struct {
        const char* file;
        int w, h;
    } files[] = {{"large.png", 400, 400}, {"wide.png", 300, 60}, {"tiny.png", 8, 8}};
    CrossPromoList games;
    for (const auto& f : files) {
        SDL_Surface* pixels =
            SDL_CreateRGBSurfaceWithFormat(0, f.w, f.h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 200, 40, 40, 255));
        ASSERT_TRUE(engine::writePngFile(pixels, dir / f.file));
        SDL_FreeSurface(pixels);
        // The first letter of the file name tells the packages apart: org.example.l, org.example.w
        // and org.example.t.
        const std::string package = std::string("org.example.") + f.file[0];
        games.emplace_back(game(static_cast<int>(games.size()) + 1, dir / f.file,
                                "market://details?id=" + package, package));
    }
    // Counts opened links whatever their address. A search with rfind from position 0 can match at
    // the very start only, which makes it a prefix test.
    const auto opened = [](const std::vector<std::string>& calls) {
        size_t opens = 0;
        for (const std::string& call : calls)
            opens += call.rfind("openURL(", 0) == 0;
        return opens;
    };
    // Shared by the strip and the banner, which both hold their icons in iconItems. A failed
    // ASSERT in here leaves this lambda only; the test itself goes on.
    const auto expectInSlots = [](const std::vector<engine::RefPtr<engine::MenuItem>>& items) {
        ASSERT_EQ(items.size(), 3u);
        for (const auto& item : items) {
            SCOPED_TRACE(item->getName());
            EXPECT_FLOAT_EQ(item->getContentSize().width, 80);
            EXPECT_FLOAT_EQ(item->getContentSize().height, 80);
            // The slot is the item's own content box, the part that answers taps; the picture
            // drawn in it is a separate node. Both are compared in window coordinates, with 0.01
            // of slack for rounding.
            const engine::Rect slot = worldRect(item.get());
            auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item.get());
            ASSERT_NE(sprite, nullptr);
            const engine::Rect drawn = worldRect(sprite->visibleImage());
            EXPECT_GE(drawn.minX(), slot.minX() - 0.01f);
            EXPECT_GE(drawn.minY(), slot.minY() - 0.01f);
            EXPECT_LE(drawn.maxX(), slot.maxX() + 0.01f);
            EXPECT_LE(drawn.maxY(), slot.maxY() + 0.01f);
            // Fitted: as wide or as high as the slot, centred.
            EXPECT_NEAR(std::max(drawn.size.width, drawn.size.height), 80, 0.01f);
            EXPECT_NEAR(drawn.midX(), slot.midX(), 0.01f);
            EXPECT_NEAR(drawn.midY(), slot.midY(), 0.01f);
        }
    };

    PlayGameScene* scene = showPlayGame(games);
    ASSERT_NE(scene, nullptr);
    expectInSlots(scene->iconItems);
    advance(0.1);
    takeCalls();
    ASSERT_TRUE(tap("playNowButton"));
    std::vector<std::string> calls = takeCalls();
    // The tap on PLAY has to reach the button itself: its own event is recorded and no store page
    // opens.
    EXPECT_EQ(opened(calls), 0u);
    EXPECT_EQ(count(calls, event("CrossPromoX", "Scene>PlayNow", "Clicked")), 1u);

    // Made straight from the list, not through CrossPromoX, so the banner shows these three icons
    // and not the built-in ones.
    HouseIconsBannerLayer* banner = showBanner(HouseIconsBannerLayer::create(games));
    expectInSlots(banner->iconItems);
    advance(0.4);
    takeCalls();
    for (const auto& item : banner->iconItems) {
        SCOPED_TRACE(item->getName());
        const engine::Rect slot = worldRect(item.get());
        tapAt(engine::Vec2(slot.midX(), slot.maxY() + 20)); // above the slot, within 400 px
        EXPECT_EQ(opened(takeCalls()), 0u);
        // The tap on the middle shows that the item does answer, so the zero above comes from the
        // point tapped and not from a dead icon.
        tapAt(engine::Vec2(slot.midX(), slot.midY()));
        EXPECT_EQ(opened(takeCalls()), 1u);
    }
}

// Only store links and listed web pages are followed, from the banner and from the play-game strip
// alike.
TEST_F(PromoScreensTest, AnIconOpensItsStorePageAndOtherLinksAreIgnored) {
    struct Case {
        std::string link;
        bool opens;
    };
    // The fixed part has 22 characters, so this link is 512 long and still opens; the row with one
    // more "a" is 513 long and does not.
    const std::string longQuery = "market://search?q=pub:" + std::string(490, 'a');
    // The rows come in near pairs. The store's host is matched without regard to case but as a
    // whole: a longer host, a user part, a port or plain http is refused. A package id needs
    // non-empty parts that do not start with a digit, and nothing may follow it. A fragment is
    // refused, and so is a control character, raw or percent-encoded (%0d, %0a, %7F), while a lone
    // "%" at the end passes.
    const Case cases[] = {
        {"market://details?id=org.example.one", true},
        {"market://details?id=org.example.one_2", true},
        {"market://search?q=pub:Brivo Apps", true},
        {"https://play.google.com/store/apps/details?id=org.example.one", true},
        {"https://PLAY.google.com", true},
        {"https://www.glamzy-games.example/games", true},
        {longQuery, true},
        {longQuery + "a", false},
        {"https://www.glamzy-games.example/games#one", false},
        {"market://search?q=pub:Brivo#Intent;scheme=http;package=x;end", false},
        {"market://search?q=pub:Brivo%0d%0aApps", false},
        {"market://search?q=pub:Brivo%7F", false},
        {"https://play.google.com/%0d%0astore", false},
        {"market://search?q=pub:Brivo%20Apps%", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///data/data/x", false},
        {"market://details?id=org.example.one\njavascript:alert(1)", false},
        {"market://details?id=org.example.one&referrer=x", false},
        {"market://details?id=", false},
        {"market://details?id=org..one", false},
        {"market://details?id=1org.one", false},
        {"market://search?q=", false},
        {"market://search?q=pub:a\x7f", false},
        {"https://play.example/store/apps/one", false},
        {"https://play.google.com.evil.example/", false},
        {"https://play.google.com@evil.example/", false},
        {"https://play.google.com:8443/store", false},
        {"https://play.google.com\\@evil.example/", false},
        {"http://play.google.com/store", false},
        {"intent://details?id=org.example.one", false},
    };
    // Each link is tried twice, on the banner and on the play-game strip, so a rule kept by one
    // screen alone would show up here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const CrossPromoList games{
            game(1, "CrossPromoX/promo_game_1.png", c.link, "org.example.one")};
        HouseIconsBannerLayer* layer = showBanner(HouseIconsBannerLayer::create(games));
        advance(0.4);
        takeCalls();
        // The tap finds the icon for a refused link too; the difference shows only in the recorded
        // calls.
        ASSERT_TRUE(tap("iconItems[0]"));
        std::vector<std::string> calls = takeCalls();
        EXPECT_EQ(count(calls, openURL(c.link)), c.opens ? 1u : 0u);
        // The event goes with the opened link: a refused one leaves no trace of a click either.
        // Its prefix, "Banner>" here and "Scene>" below, tells which screen sent it.
        EXPECT_EQ(count(calls, event("CrossPromoX", "Banner>MarketAppURL", "org.example.one")),
                  c.opens ? 1u : 0u);
        EXPECT_NE(layer, nullptr);

        showPlayGame(games);
        advance(0.1);
        takeCalls();
        ASSERT_TRUE(tap("iconItems[0]"));
        calls = takeCalls();
        EXPECT_EQ(count(calls, openURL(c.link)), c.opens ? 1u : 0u);
        EXPECT_EQ(count(calls, event("CrossPromoX", "Scene>MarketAppURL", "org.example.one")),
                  c.opens ? 1u : 0u);
    }
}

TEST_F(PromoScreensTest, ThePlayGameStripIsFiveIconStepsWideAtLeast) {
    // Of the ten built-in games seven are installed: the other three show, with their names.
    std::string installed;
    // Leaves 1, 5 and 8 of the indices 0 to 9.
    for (int i : {0, 2, 3, 4, 6, 7, 9})
        installed += std::string(GameConfig::kPromotedGames[i].packageName) + ",";
    setInstalled(installed);
    // Empties the record before the list is made, so the count below covers both making the list
    // and building the screen.
    takeCalls();
    PlayGameScene* scene = showPlayGame(CrossPromoX::getGameItemsFromLocal());
    ASSERT_NE(scene, nullptr);
    // One trip to the host for the whole list, not one a game.
    EXPECT_EQ(count(takeCalls(), "areApplicationsInstalled(10)"), 1u);
    // The play-game screen carries no icon banner: the flag is off and no such node exists.
    EXPECT_FALSE(GameManager::sharedGameManager()->showPromoBanner);
    EXPECT_EQ(find("iconBanner"), nullptr);
    ASSERT_EQ(scene->iconItems.size(), 3u);
    // Tags are positions in the built-in table, while iconItems is numbered without gaps:
    // iconItems[1] carries tag 5. Code that looks up an icon's game has to go by the tag.
    const int tags[] = {1, 5, 8};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(scene->iconItems[i]->getTag(), tags[i]);
        // The step is 1.4 icon widths, 112 points, so the three stand at 38.4, 150.4 and 262.4.
        EXPECT_NEAR(scene->iconItems[i]->getPositionX(), 0.05f * 768 + 1.4f * 80 * i, 0.01f);
        auto* name =
            dynamic_cast<engine::LabelTTF*>(scene->iconItems[i]->getChildByName("gameName"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), GameConfig::kPromotedGames[tags[i]].title);
        EXPECT_NEAR(name->getPositionY(), -2.05f * 80, 0.01f) << "the name hangs below the icon";
    }
    ASSERT_NE(scene->iconStrip, nullptr);
    EXPECT_EQ(scene->iconStrip->getParent(), scene->background);
    auto* scroll = findAs<engine::ScrollView>("iconScroll");
    ASSERT_NE(scroll, nullptr);
    // Three icons would need 336 points, but the content is never narrower than five steps, 560.
    // That is wider than the 460.8-point view, so even a short strip can be scrolled.
    EXPECT_FLOAT_EQ(scroll->getContentSize().width, 5 * 1.4f * 80);
    EXPECT_FLOAT_EQ(scroll->getViewSize().width, 0.6f * 768);
    EXPECT_FALSE(scroll->isBounceable());
}

// Ten games, none installed: the strip shows four icons, the rest lie past its clipped edge
// (at (672, 326) and (740, 326) nothing is drawn) and ignore taps until scrolled into view.
TEST_F(PromoScreensTest, AnIconClippedOutOfTheStripIgnoresTaps) {
    const CrossPromoList games = CrossPromoX::getGameItemsFromLocal();
    PlayGameScene* scene = showPlayGame(games);
    ASSERT_NE(scene, nullptr);
    advance(0.1); // the icons out of view are made in the frames after the build
    ASSERT_EQ(scene->iconItems.size(), 10u);
    auto* scroll = findAs<engine::ScrollView>("iconScroll");
    ASSERT_NE(scroll, nullptr);
    // Tells how often the store page of this icon's game was opened. It empties the record as it
    // reads, so each use covers just the taps since the last one.
    auto opens = [&](size_t icon) {
        const auto tag = static_cast<size_t>(scene->iconItems[icon]->getTag());
        return count(takeCalls(), openURL(games[tag]->getMarketUrl()));
    };
    takeCalls();
    // Icon k starts at 38.4 + 112k. Icon 3 ends at 454.4, inside the 460.8-point view; icon 4
    // starts at 486.4, past it. Hence the first four open their pages and the other six stay
    // silent.
    for (size_t icon = 0; icon < 10; ++icon) {
        SCOPED_TRACE(icon);
        ASSERT_TRUE(tap("iconItems[" + std::to_string(icon) + "]"));
        EXPECT_EQ(opens(icon), scroll->isNodeVisible(scene->iconItems[icon].get()) ? 1u : 0u);
        EXPECT_EQ(scroll->isNodeVisible(scene->iconItems[icon].get()), icon < 4);
    }
    tapAt({672, 326});
    tapAt({740, 326});
    // Not even an event may be recorded for a tap on the clipped part.
    EXPECT_EQ(takeCalls(), std::vector<std::string>{});

    // Scrolled to its end, the first icons are the clipped ones.
    scroll->setContentOffset(scroll->minContainerOffset());
    // The same rule the other way round: icon 0 has left the view and falls silent, icon 9 has
    // come in and answers.
    ASSERT_TRUE(tap("iconItems[0]"));
    EXPECT_EQ(opens(0), 0u);
    ASSERT_TRUE(tap("iconItems[9]"));
    EXPECT_EQ(opens(9), 1u);
}

// A long list: the frame that builds the screen makes no icon, the frames after it two each, and
// the icons in view are there when the fade through white first shows the screen; they come at
// the places and with the names they would have had, and a strip scrolled ahead of them gets the
// icons it shows in the next frame.
TEST_F(PromoScreensTest, TheStripsIconsComeAFewAFrameBehindTheFade) {
    const CrossPromoList builtIn = CrossPromoX::getGameItemsFromLocal();
    CrossPromoList games;
    const size_t kGames = 100;
    // A hundred games with ids of their own share the ten built-in pictures in turn, so game 13
    // uses the picture of game 3 and every icon file exists.
    for (size_t g = 0; g < kGames; ++g) {
        const CrossPromo& like = *builtIn[g % builtIn.size()];
        const std::string id = "org.example.g" + std::to_string(g);
        games.emplace_back(
            CrossPromo::create(static_cast<int>(g), ("Game" + std::to_string(g)).c_str(),
                               like.getImageUrl().c_str(), like.getLocalImagePath().c_str(),
                               ("market://details?id=" + id).c_str(), "", id.c_str()));
    }
    nextScene = engine::Scene::create();
    // Built but not yet run: whatever the scene does per frame has not happened, so neither icons
    // nor strip may exist.
    engine::Scene* built = PlayGameScene::scene(nextScene, games);
    ASSERT_NE(built, nullptr);
    auto* scene = dynamic_cast<PlayGameScene*>(built->getChildren()[0]);
    EXPECT_TRUE(scene->iconItems.empty());
    EXPECT_EQ(scene->iconStrip, nullptr);

    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(0.5f, built, engine::Color3B::white()));
    clock.advanceFrames(1); // the transition starts
    ASSERT_FALSE(built->isVisible());
    size_t frames = 1;
    // While the fade covers it the new screen is invisible but already gets its frames. The limit
    // of 60 lets the assertion below end the test if the screen is never shown.
    while (!built->isVisible() && frames < 60) {
        clock.advanceFrames(1);
        ++frames;
        // Two icons a frame at most, counted from the start of the transition: after 10 frames no
        // more than 20.
        EXPECT_LE(scene->iconItems.size(), 2 * frames);
    }
    ASSERT_TRUE(built->isVisible());
    // 0.05 x 768 + 1.4 x 80 k: four icons start inside the 460.8-point view.
    EXPECT_GE(scene->iconItems.size(), 4u);
    ASSERT_NE(scene->iconScroll, nullptr);
    // The content has its full width of 11200 points while icons are still missing, so the scroll
    // range is right from the start.
    EXPECT_FLOAT_EQ(scene->iconScroll->getContentSize().width, kGames * 1.4f * 80);

    advance(0.5);
    // A condition for the next step: with all icons already made, scrolling ahead would prove
    // nothing.
    ASSERT_LT(scene->iconItems.size(), kGames);
    // Scrolled to the end before its icons are made: they come with the next frame.
    scene->iconScroll->setContentOffset(scene->iconScroll->minContainerOffset());
    clock.advanceFrames(1);
    // The limit of two a frame gives way here: a single frame makes all that were missing, up to
    // the last icon, which is now in view.
    ASSERT_EQ(scene->iconItems.size(), kGames);
    takeCalls();
    ASSERT_TRUE(tap("iconItems[99]"));
    EXPECT_EQ(count(takeCalls(), openURL("market://details?id=org.example.g99")), 1u);
    // Icons made late must not differ from those made early: same parent, a z-order equal to their
    // index, and a place worked out from it. Icon 99 stands at 38.4 + 11088 = 11126.4.
    for (size_t k = 0; k < kGames; ++k) {
        SCOPED_TRACE(k);
        const engine::MenuItem* icon = scene->iconItems[k].get();
        EXPECT_EQ(icon->getName(), "iconItems[" + std::to_string(k) + "]");
        EXPECT_EQ(icon->getTag(), static_cast<int>(k));
        EXPECT_NEAR(icon->getPositionX(), 0.05f * 768 + 1.4f * 80 * static_cast<float>(k), 0.01f);
        EXPECT_EQ(icon->getParent(), scene->iconItems[0]->getParent());
        EXPECT_EQ(icon->getZOrder(), static_cast<int>(k));
        auto* name = dynamic_cast<engine::LabelTTF*>(icon->getChildByName("gameName"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), "Game" + std::to_string(k));
    }
}

// With nothing to promote the strip is left out altogether, not shown empty, and the PLAY button
// stays.
TEST_F(PromoScreensTest, WithEveryGameInstalledThePlayGameSceneHasNoStrip) {
    setInstalled(allBuiltInPackages());
    PlayGameScene* scene = showPlayGame(CrossPromoX::getGameItemsFromLocal());
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->iconItems.empty());
    EXPECT_EQ(scene->iconStrip, nullptr);
    EXPECT_EQ(find("iconStrip"), nullptr);
    ASSERT_NE(find("playNowButton"), nullptr);
}

// The next launch checks the saved icons of the backend's list without decoding them (64 decodes
// held the frame building the play-game screen); one cut short still makes the list unusable.
TEST_F(PromoScreensTest, TheServerListsSavedIconsAreCheckedWithoutDecodingThem) {
    TempDir dir;
    CrossPromoList games;
    for (int g = 1; g <= 3; ++g) {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 80, 80, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 40, 40, 200, 255));
        const std::string file = dir / ("icon" + std::to_string(g) + ".png");
        ASSERT_TRUE(engine::writePngFile(pixels, file));
        SDL_FreeSurface(pixels);
        games.emplace_back(game(g, file, "market://details?id=g", "g"));
    }
    CrossPromoX* promo = CrossPromoX::sharedCrossPromoX();
    deliver(games);
    // A non-null list means the backend's games are usable; null means they are not.
    EXPECT_NE(promo->getGameItemsFromServer(), nullptr);
    // The texture cache is keyed by file path, so a null entry after the check shows that it
    // loaded no texture for that icon.
    for (const auto& g : games)
        EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(g->getLocalImagePath()),
                  nullptr)
            << g->getLocalImagePath();

    // The first half of the file still begins with a valid PNG signature, so a check of the start
    // alone would let it pass. The list was usable a moment ago, so the answer also has to follow
    // the files as they are now.
    const std::string saved = dir.read("icon3.png");
    dir.write("icon3.png", saved.substr(0, saved.size() / 2));
    EXPECT_EQ(promo->getGameItemsFromServer(), nullptr);
}

// The backend's list is used once every icon of it is on disk; an empty list counts as usable.
TEST_F(PromoScreensTest, TheServerListIsUsedOnlyWithAllItsIcons) {
    CrossPromoX* promo = CrossPromoX::sharedCrossPromoX();
    struct Case {
        const char* what;
        CrossPromoList games;
        const char* source;
        size_t bannerIcons;
        bool publisher, strip;
    };
    // A single missing icon rejects the whole list: the banner falls back to four built-in games
    // instead of showing the one good entry. An empty list is not a failure and stays the source,
    // which leaves the publisher's button and no strip.
    const Case cases[] = {
        {"all icons on disk",
         {game(1, "CrossPromoX/promo_game_7.png", "market://details?id=a", "a"),
          game(2, "CrossPromoX/promo_game_8.png", "market://details?id=b", "b")},
         "server",
         2,
         false,
         true},
        {"one icon missing",
         {game(1, "CrossPromoX/promo_game_7.png", "market://details?id=a", "a"),
          game(2, "/nonexistent/Game2.png", "market://details?id=b", "b")},
         "local",
         4,
         false,
         true},
        {"an empty list", {}, "server", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the list of the case before; the number of games in the dump below confirms it.
        deliver(c.games);
        HouseIconsBannerLayer* banner = showBanner(promo->CPX_showHouseIconsBannerFromServer());
        EXPECT_EQ(banner->iconItems.size(), c.bannerIcons);
        EXPECT_EQ(find("publisherButton") != nullptr, c.publisher);
        EXPECT_EQ(promo->bannerSource, c.source);
        runScene(promo->CPX_showPlayGameSceneFromServer(engine::Scene::create()));
        clock.advanceFrames(1); // the strip comes in the frame after the screen
        EXPECT_EQ(find("iconStrip") != nullptr, c.strip);
        EXPECT_EQ(promo->playGameSource, c.source);

        // The caller owns the parsed dump, while the objects and strings read from it are
        // borrowed, so one json_decref at the end is enough and has to come after the last read.
        json_t* dump = json_loads(GameStateDump::toJson().c_str(), 0, nullptr);
        json_t* state = json_object_get(dump, "crossPromo");
        EXPECT_STREQ(json_string_value(json_object_get(state, "bannerSource")), c.source);
        EXPECT_STREQ(json_string_value(json_object_get(state, "playGameSource")), c.source);
        // The dump lists what the backend delivered even when it is not used: in the second case
        // there are two games here although the source is "local".
        EXPECT_EQ(json_array_size(json_object_get(state, "serverGames")), c.games.size());
        EXPECT_TRUE(json_is_false(json_object_get(state, "loadingScene")));
        json_decref(dump);
    }
}

TEST_F(PromoScreensTest, ScreensThatCarryTheBannerGetItAboveTheirContent) {
    runScene(CharacterSelectionScene::scene());
    engine::Node* banner = find("iconBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getZOrder(), 100);
    // The banner belongs to the screen's own layer, the scene's first child, and not to the scene.
    EXPECT_EQ(banner->getParent(), running()->getChildren()[0]);
    // Shown after a screen that has the banner, so one left behind would be noticed too.
    runScene(MainMenuScene::scene());
    advance(0.1);
    EXPECT_EQ(find("iconBanner"), nullptr) << "the main menu has none";
}

// The backend's super cross-promotion switch, as the backend client keeps it, sends the start
// interstitial to the end placement's network.
TEST_F(PromoScreensTest, TheBackendsSuperCrossPromotionRedirectsTheStartInterstitial) {
    // Within this test the variable hides the helper function game().
    GameManager* game = GameManager::sharedGameManager();
    BrivoGRPServer* backend = BrivoGRPServer::instance();
    game->backendServer = backend;
    // Off, on and off again: the last round shows that the switch leaves nothing behind once it is
    // cleared.
    for (bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        backend->getHTTPService()->setSuperCrossPromoMode(on);
        // The ad service is set up anew after each change of the switch, and what that records is
        // dropped before the interstitial is asked for.
        BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_Initialize();
        takeCalls();
        BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_ShowInterstitial("game_start");
        const std::vector<std::string> calls = takeCalls();
        // Exactly one of the two networks serves the request, so both counts are checked in each
        // round.
        EXPECT_EQ(
            count(calls, event("CrossPromotion", "Ad_Served", "Interstitial_Served_Chartboost")),
            on ? 1u : 0u);
        EXPECT_EQ(count(calls, event("Monetization", "Ad_Served", "Interstitial_Served_AdMob")),
                  on ? 0u : 1u);
    }
}

} // namespace
