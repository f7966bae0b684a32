#include <functional>
#include <string>
#include <vector>

#include "CharacterSelectionScene.h"
#include "EndGameScene.h"
#include "MainMenuScene.h"
#include "SceneFixture.h"
#include "ads/BrivoHouseAdsX.h"
#include "backend/CrossPromo.h"
#include "backend/CrossPromoX.h"
#include "backend/HouseIconsBannerLayer.h"
#include "config/GameConfig.h"
#include "core/Director.h"
#include "input/KeypadDispatcher.h"
#include "nodes/LabelTTF.h"
#include "privacy/BrivoParentalGateX.h"
#include "privacy/ParentalGuard.h"

namespace {

// The ways out of the game with the parental gate switched on.
class ParentalGuardTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ParentalGuard::setEnabled(true);
    }
    void TearDown() override {
        BrivoHouseAdsX::sharedBrivoHouseAdsX()->NHA_hideHouseBannerAd();
        ParentalGuard::setEnabled(GameConfig::kParentalGateOnWaysOut);
        SceneTest::TearDown();
    }

    BrivoParentalGateX* gate() const { return findAs<BrivoParentalGateX>("parentalGate"); }
    size_t gates() const {
        size_t n = 0;
        for (engine::Node* child : running()->getChildren())
            n += dynamic_cast<BrivoParentalGateX*>(child) ? 1 : 0;
        return n;
    }
    // Types the right answer and taps Done.
    void answerRight() {
        for (char digit : std::to_string(gate()->answer))
            ASSERT_TRUE(tap("keypadButtons[" + std::string(1, digit) + "]"));
        ASSERT_TRUE(tap("doneButton"));
    }
    // The calls that start with `call`.
    static size_t opened(const std::vector<std::string>& calls, const std::string& call) {
        size_t n = 0;
        for (const std::string& c : calls)
            n += c.rfind(call, 0) == 0 ? 1 : 0;
        return n;
    }
    void showOnPlainScene(engine::Node* banner) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(banner, 100);
        runScene(scene);
        advance(0.4); // slid in
    }
    void tapHouseBanner() {
        engine::Node* menu = BrivoHouseAdsX::sharedBrivoHouseAdsX()->bannerMenu.get();
        ASSERT_TRUE(menu && !menu->getChildren().empty());
        engine::Node* item = menu->getChildren().front();
        const engine::Size size = item->getContentSize();
        tapAt(item->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height)));
    }
};

struct WayOut {
    const char* name;
    // Opens the screen and takes the way out; the gate is then falling in.
    std::function<void()> take;
    std::string call;  // what reaches the host once the way is open (its start)
    std::string event; // the analytics event that goes with it, or ""
};

// No interstitial covers a gate that asks: the selection's request at 1.5 s waits until the gate
// has closed, and goes with its screen if that leaves first.
TEST_F(ParentalGuardTest, TheSelectionsInterstitialWaitsWhileTheGateAsks) {
    for (const bool screenLeaves : {false, true}) {
        SCOPED_TRACE(screenLeaves ? "the screen leaves under the gate" : "the gate is cancelled");
        runScene(CharacterSelectionScene::scene());
        advance(1);
        ASSERT_TRUE(tap("iconItems[0]"));
        ASSERT_EQ(gates(), 1u);
        takeCalls();
        advance(1.5); // the request came due meanwhile
        EXPECT_EQ(opened(takeCalls(), "adMobPresentInterstaial()"), 0u);
        if (screenLeaves) {
            engine::Director::getInstance()->replaceScene(engine::Scene::create());
        } else {
            ASSERT_TRUE(tap("cancelButton"));
        }
        advance(0.1);
        EXPECT_EQ(opened(takeCalls(), "adMobPresentInterstaial()"), screenLeaves ? 0u : 1u);
        advance(2);
        EXPECT_EQ(opened(takeCalls(), "adMobPresentInterstaial()"), 0u) << "once at most";
    }
}

TEST_F(ParentalGuardTest, EachWayOutWaitsForTheRightAnswerAndStaysShutOnCancel) {
    auto onMenu = [this] {
        runScene(MainMenuScene::scene());
        advance(3); // the privacy notice is in
    };
    const WayOut ways[] = {
        {"rate us",
         [&] {
             onMenu();
             ASSERT_TRUE(tap("rateUsButton"));
         },
         "rateApp(\"\")", event("Game_Play", "Button", "Rate Us")},
        {"more fun",
         [&] {
             onMenu();
             ASSERT_TRUE(tap("moreFunButton"));
         },
         "CB.showMoreApps()", event("Game_Play", "Button", "More Fun")},
        {"privacy policy link",
         [&] {
             onMenu();
             ASSERT_TRUE(tap("privacyPolicyLink"));
         },
         std::string("openURL(\"") + GameConfig::kPrivacyPolicyUrl + "\")", ""},
        {"house banner",
         [&] {
             onMenu();
             BrivoHouseAdsX::sharedBrivoHouseAdsX()->NHA_showHouseBannerAd();
             advance(0.1);
             tapHouseBanner();
         },
         "openURL(\"market://search?q=pub:Brivo Apps\")", ""},
        {"promoted game on the icon banner",
         [&] {
             const CrossPromoList games{CrossPromo::create(
                 1, "Game1", "CrossPromoX/promo_game_1.png", "CrossPromoX/promo_game_1.png",
                 "market://details?id=org.example.one", "", "org.example.one")};
             showOnPlainScene(HouseIconsBannerLayer::create(games));
             ASSERT_TRUE(tap("iconItems[0]"));
         },
         "openURL(\"market://details?id=org.example.one\")",
         event("CrossPromoX", "Banner>MarketAppURL", "org.example.one")},
        {"publisher on the icon banner",
         [&] {
             std::string every;
             for (const GameConfig::PromotedGame& game : GameConfig::kPromotedGames)
                 every += std::string(game.packageName) + ",";
             setInstalled(every); // nothing left to promote: the publisher's banner
             showOnPlainScene(CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBanner());
             ASSERT_TRUE(tap("publisherButton"));
         },
         "openURL(\"market://search?q=pub:", ""},
        {"share button",
         [&] {
             runScene(EndGameScene::scene());
             advance(2.6); // the frame is up
             ASSERT_TRUE(tap("shareButton"));
         },
         "viralShare(\"Glamzy\", ", event("Viral", "Share", "TextLink")},
        {"rating page on the second launch",
         [&] {
             markLaunchedBefore();
             acceptPrivacy();
             newRun();
             runScene(MainMenuScene::scene());
             advance(1.6);
         },
         "rateApp(\"\")", event("Viral", "Auto", "Rate Us")},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        // Cancel: the screen stays as it was and nothing reaches the host.
        way.take();
        const bool privacyOpen = find("privacyPopup") != nullptr;
        takeCalls();
        ASSERT_EQ(gates(), 1u);
        advance(1.5);
        EXPECT_EQ(gates(), 1u) << "one gate however often the way is tried";
        ASSERT_TRUE(tap("cancelButton"));
        advance(2);
        EXPECT_EQ(gates(), 0u);
        EXPECT_EQ(find("parentalShield"), nullptr);
        EXPECT_EQ(find("privacyPopup") != nullptr, privacyOpen);
        std::vector<std::string> calls = takeCalls();
        EXPECT_EQ(opened(calls, way.call), 0u);
        EXPECT_EQ(count(calls, way.event), 0u);

        // The device keys while the gate asks reach nothing under it (no exit dialog, no step
        // back, the game goes on); back is Cancel. (Once it flies away, the keys are the
        // screen's again, as its touches are.)
        way.take();
        advance(0.5);
        takeCalls();
        engine::KeypadDispatcher::getInstance()->dispatchKeyMenu();
        engine::KeypadDispatcher::getInstance()->dispatchKeyBack();
        EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
        EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);
        ASSERT_TRUE(gate());
        EXPECT_EQ(gate()->state(), BrivoParentalGateX::State::Closing);
        advance(2);
        EXPECT_EQ(gates(), 0u);
        EXPECT_EQ(find("exitDialog"), nullptr);
        EXPECT_EQ(find("parentalShield"), nullptr);
        EXPECT_EQ(find("privacyPopup") != nullptr, privacyOpen);
        calls = takeCalls();
        EXPECT_EQ(opened(calls, way.call), 0u);
        EXPECT_EQ(count(calls, way.event), 0u);

        // A wrong answer: the same.
        way.take();
        advance(1.5);
        ASSERT_TRUE(gate());
        ASSERT_TRUE(tap("keypadButtons[" + std::to_string((gate()->answer + 1) % 10) + "]"));
        ASSERT_TRUE(tap("doneButton"));
        advance(3);
        calls = takeCalls();
        EXPECT_EQ(opened(calls, way.call), 0u);
        EXPECT_EQ(count(calls, way.event), 0u);

        // The right answer opens the way at the Done tap, once.
        way.take();
        advance(1.5);
        ASSERT_TRUE(gate());
        EXPECT_EQ(opened(takeCalls(), way.call), 0u);
        answerRight();
        calls = takeCalls();
        EXPECT_EQ(opened(calls, way.call), 1u);
        EXPECT_EQ(count(calls, way.event), way.event.empty() ? 0u : 1u);
        advance(3);
        EXPECT_EQ(gates(), 0u);
        EXPECT_EQ(opened(takeCalls(), way.call), 0u);
        BrivoHouseAdsX::sharedBrivoHouseAdsX()->NHA_hideHouseBannerAd();
    }
}

// A child who keeps answering at random: after three wrong answers in a row no gate asks for a
// minute of game time, and a way out taken meanwhile shows a note for a grown-up instead. A right
// answer, or the minute's end, starts the count again.
TEST_F(ParentalGuardTest, ThreeWrongAnswersInARowShutTheWaysOutForAMinute) {
    runScene(MainMenuScene::scene());
    advance(3);
    const auto ask = [this] {
        EXPECT_TRUE(tap("rateUsButton"));
        advance(1.5);
        return gate() && gate()->state() == BrivoParentalGateX::State::Asking;
    };
    const auto answerWrong = [this] {
        ASSERT_TRUE(tap("keypadButtons[" + std::to_string((gate()->answer + 1) % 10) + "]"));
        ASSERT_TRUE(tap("doneButton"));
        advance(3);
    };
    const auto answerRightThenLeave = [this] {
        answerRight();
        advance(3);
        takeCalls();
    };
    // Two wrong, one right: the count starts again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(ask());
        answerWrong();
    }
    ASSERT_TRUE(ask());
    answerRightThenLeave();
    // Three wrong in a row.
    for (int round = 0; round < ParentalGuard::kWrongAnswersInARow; ++round) {
        ASSERT_TRUE(ask()) << "wrong answer " << round;
        answerWrong();
    }
    EXPECT_FALSE(ask()) << "no question after three wrong answers";
    EXPECT_EQ(gates(), 0u);
    engine::Node* note = find("gateCoolDown");
    ASSERT_NE(note, nullptr);
    auto* text = findAs<engine::LabelTTF>("coolDownLabel");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), ParentalGuard::kCoolDownText);
    EXPECT_GT(ParentalGuard::coolDownLeft(), 50);
    EXPECT_EQ(opened(takeCalls(), "rateApp(\"\")"), 0u);
    advance(4);
    EXPECT_EQ(find("gateCoolDown"), nullptr) << "the note goes by itself";
    advance(ParentalGuard::kCoolDownSeconds - 12);
    EXPECT_FALSE(ask()) << "still within the minute";
    advance(6);
    EXPECT_EQ(ParentalGuard::coolDownLeft(), 0);
    ASSERT_TRUE(ask()) << "the minute is over";
    answerRight();
    EXPECT_EQ(opened(takeCalls(), "rateApp(\"\")"), 1u);
}

// On the second launch the rating page opens by itself 1.5 s in, while the gate of an earlier
// tap still asks: one gate, one way out.
TEST_F(ParentalGuardTest, TheScreenBehindTheGateDoesNotAnswerAndOneGateAsksAtATime) {
    markLaunchedBefore();
    acceptPrivacy();
    runScene(MainMenuScene::scene());
    advance(0.5);
    ASSERT_TRUE(tap("rateUsButton"));
    ASSERT_TRUE(tap("rateUsButton")); // the first tap's gate is only starting to fall
    advance(1.5);
    EXPECT_EQ(gates(), 1u);
    EXPECT_EQ(count(takeCalls(), event("Viral", "Auto", "Rate Us")), 0u);
    // The privacy button lies outside the gate's panel (the other buttons are under its keys).
    ASSERT_TRUE(tap("privacyButton"));
    advance(1);
    EXPECT_EQ(find("privacyPopup"), nullptr);
    EXPECT_EQ(gates(), 1u);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{});
    answerRight();
    EXPECT_EQ(count(takeCalls(), "rateApp(\"\")"), 1u);
    advance(1.2);
    ASSERT_TRUE(tap("privacyButton")); // the gate flies away: the screen answers again
    advance(0.1);
    EXPECT_NE(find("privacyPopup"), nullptr);
}

// The gate opens from the icon banner before the end game's frame pops up at 1.5 s with its
// replay and share buttons: taps on everything the screen shows then, the frame's buttons
// included, reach nothing under the gate, and the gate's keys still answer.
TEST_F(ParentalGuardTest, AMenuThatAppearsUnderTheGateTakesNoTap) {
    runScene(EndGameScene::scene());
    advance(0.5);
    ASSERT_TRUE(tap("iconItems[0]"));
    advance(2.2); // the frame and its menu are up; the gate has fallen in
    ASSERT_NE(find("replayButton"), nullptr);
    takeCalls();
    for (const char* button : {"replayButton", "shareButton", "nextButton", "menuButton",
                               "cameraButton", "iconItems[0]"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(tap(button));
        advance(0.1);
        EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);
        EXPECT_FALSE(running()->isLeaving());
        EXPECT_EQ(gates(), 1u);
    }
    EXPECT_EQ(takeCalls(), std::vector<std::string>{});
    answerRight();
    EXPECT_EQ(opened(takeCalls(), "openURL(\"market://details?id="), 1u);
}

TEST_F(ParentalGuardTest, SwitchedOffTheWaysOutOpenAtOnce) {
    ParentalGuard::setEnabled(false);
    runScene(MainMenuScene::scene());
    advance(3);
    ASSERT_TRUE(tap("privacyPolicyLink"));
    ASSERT_TRUE(tap("rateUsButton"));
    const auto calls = takeCalls();
    EXPECT_EQ(count(calls, std::string("openURL(\"") + GameConfig::kPrivacyPolicyUrl + "\")"), 1u);
    EXPECT_EQ(count(calls, "rateApp(\"\")"), 1u);
    EXPECT_EQ(gates(), 0u);
}

} // namespace
