#include <functional>

#include "CharacterSelectionScene.h"
#include "DailyBonus.h"
#include "EndGameScene.h"
#include "MainMenuScene.h"
#include "MakeupScene.h"
#include "SceneFixture.h"
#include "SoapScene.h"
#include "backend/CrossPromoX.h"
#include "core/Director.h"
#include "input/KeypadDispatcher.h"
#include "nodes/TransitionFade.h"
#include "tooling/SceneDump.h"

namespace {

class SceneChangeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Director::getInstance()->setSceneObserver(
            [this](const char* op, engine::Scene* scene) {
                changes.push_back(std::string(op) + " " + engine::sceneNameOf(scene));
            });
    }
    void TearDown() override {
        engine::Director::getInstance()->setSceneObserver({});
        SceneTest::TearDown();
    }
    std::string runningName() const { return engine::sceneNameOf(running()); }
    static void back() { engine::KeypadDispatcher::getInstance()->dispatchKeyBack(); }
    template <typename T> T* layer() const {
        for (engine::Node* child : running()->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    // The start-up splash as a new run's launch shows it, without network.
    void openSplash() {
        newRun();
        acceptPrivacy();
        setNetwork(false);
        runScene(CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(MainMenuScene::scene()));
    }

    std::vector<std::string> changes; // "replace <scene>" for each replaceScene
};

// While a scene change runs no key reaches a scene: the change ends where it was going, once,
// whatever the back key was meant to do on either side.
TEST_F(SceneChangeTest, BackKeysDuringASceneChangeAreIgnored) {
    struct Case {
        const char* name;
        std::function<void()> open;  // the screen the change starts from
        std::function<void()> start; // starts the change
        const char* target;
    };
    const Case cases[] = {
        {"play on the main menu",
         [this] {
             acceptPrivacy();
             runScene(MainMenuScene::scene());
             advance(2);
         },
         [this] { EXPECT_TRUE(tap("playButton")); }, "CharacterSelectionScene"},
        {"a card tap",
         [this] {
             runScene(CharacterSelectionScene::scene());
             advance(2.1);
         },
         [this] { EXPECT_TRUE(tap("character_1")); }, "SoapScene"},
        {"next in the facial scene", [this] { runScene(SoapScene::scene()); },
         [this] {
             SoapScene* facial = layer<SoapScene>();
             ASSERT_NE(facial, nullptr);
             facial->nextBtnPressed(nullptr);
         },
         "MakeupScene"},
        {"back in the facial scene", [this] { runScene(SoapScene::scene()); }, [] { back(); },
         "CharacterSelectionScene"},
        // Without network the splash leaves at 3 s; the backend's cache answers inside that step.
        {"the splash's fade",
         [this] {
             openSplash();
             advance(2.9);
         },
         [this] { advance(0.15); }, "PlayGameScene"},
        {"the play-game scene's play button",
         [this] {
             openSplash();
             advance(3.6);
         },
         [this] { EXPECT_TRUE(tap("playNowButton")); }, "MainMenuScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::getInstance()->reset();
        c.open();
        changes.clear();
        c.start();
        for (int key = 0; key < 3; ++key) {
            advance(0.1);
            back();
        }
        advance(3);
        EXPECT_EQ(runningName(), c.target);
        EXPECT_FALSE(running()->isTransition());
        // One transition and the scene it hands over to; nothing else was built or replaced.
        ASSERT_EQ(changes.size(), 2u) << ::testing::PrintToString(changes);
        EXPECT_EQ(changes[1], std::string("replace ") + c.target);
        // Keys work again once the change is over.
        EXPECT_TRUE(engine::KeypadDispatcher::getInstance()->isDispatchEvents());
    }
}

// A main menu built for a fade that a newer change overtakes is never shown: the fade ends
// without putting it back, it exits with the fade and the day's grant waits for a menu that
// shows.
TEST_F(SceneChangeTest, AnOvertakenFadeReplacesNothingAndItsMainMenuGrantsNothing) {
    acceptPrivacy();
    markLaunchedBefore();
    makeBonusDue();
    runScene(CharacterSelectionScene::scene());
    engine::RefPtr<engine::Scene> menu = MainMenuScene::scene();
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(engine::TransitionFade::create(0.5f, menu));
    advance(0.1);
    ASSERT_TRUE(menu->isRunning()) << "the fade entered the menu";
    director->replaceScene(engine::TransitionFade::create(0.5f, CharacterSelectionScene::scene()));
    advance(2);
    EXPECT_EQ(runningName(), "CharacterSelectionScene");
    EXPECT_FALSE(menu->isRunning());
    EXPECT_EQ(DailyBonus::dailyLoginBouns()->unlockIndex, 0);

    runScene(MainMenuScene::scene());
    EXPECT_EQ(DailyBonus::dailyLoginBouns()->unlockIndex, 1);
    EXPECT_NE(find("dailyBonusMessage"), nullptr);
}

// Two fingers lift in the same frame, on one button or two: the first tap asks for the next
// scene, and from then on the screen is leaving, so the second builds nothing. The screen it
// leads to is built once (its screen report, music and ad request once), and the change runs
// once.
TEST_F(SceneChangeTest, TwoTapsInOneFrameChangeTheSceneOnce) {
    auto endGame = [this] {
        runScene(EndGameScene::scene());
        advance(2.6); // the frame with replay is up
    };
    auto columnOpen = [this, endGame] {
        endGame();
        ASSERT_TRUE(tap("menuButton"));
        advance(0.5);
    };
    struct Case {
        const char* name;
        std::function<void()> open;
        const char *first, *second; // the buttons tapped in one frame
        const char* target;
        std::string once; // a call the target screen makes when built
    };
    const Case cases[] = {
        {"next on the make-up",
         [this] {
             runScene(MakeupScene::scene());
             advance(2.5);
             layer<MakeupScene>()->revealNextButton();
         },
         "nextButton", "nextButton", "EndGameScene", "GASendScreenMeasure(\"Final Screen\")"},
        {"replay on the end game", endGame, "replayButton", "replayButton",
         "CharacterSelectionScene", "GASendScreenMeasure(\"Character Selection\")"},
        {"next and replay on the end game", endGame, "nextButton", "replayButton",
         "CharacterSelectionScene", "GASendScreenMeasure(\"Character Selection\")"},
        {"home in the column", columnOpen, "homeButton", "homeButton", "MainMenuScene",
         "GASendScreenMeasure(\"Home Screen\")"},
        {"home and replay in the column", columnOpen, "homeButton", "refreshButton",
         "MainMenuScene", "GASendScreenMeasure(\"Home Screen\")"},
        {"play on the main menu",
         [this] {
             acceptPrivacy();
             runScene(MainMenuScene::scene());
             advance(2);
         },
         "playButton", "playButton", "CharacterSelectionScene",
         "GASendScreenMeasure(\"Character Selection\")"},
        {"two character cards",
         [this] {
             runScene(CharacterSelectionScene::scene());
             advance(2.1);
         },
         "character_1", "character_2", "SoapScene", "GASendScreenMeasure(\"Spa Screen\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::getInstance()->reset();
        c.open();
        takeCalls();
        changes.clear();
        ASSERT_TRUE(tap(c.first));
        ASSERT_TRUE(tap(c.second));
        EXPECT_TRUE(running()->isLeaving());
        const std::vector<std::string> calls = takeCalls();
        EXPECT_EQ(count(calls, c.once), 1u);
        advance(3);
        EXPECT_EQ(runningName(), c.target);
        // The transition (named by the scene it leads to) and its hand-over: one change.
        const std::string replace = std::string("replace ") + c.target;
        EXPECT_EQ(changes, (std::vector<std::string>{replace, replace}));
    }
}

} // namespace
