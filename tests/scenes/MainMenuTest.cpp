#include "CharacterSelectionScene.h"
#include "DailyBonus.h"
#include "GameManager.h"
#include "GameStateDump.h"
#include "MainMenuScene.h"
#include "SceneFixture.h"
#include "core/Director.h"
#include "nodes/KeypadDispatcher.h"
#include "nodes/Menu.h"
#include "platform/UserDefault.h"

namespace {

const std::string kReminder =
    "NN_setupLocalNotifications(\"Glamzy\", \"Collect your daily bonus NOW!\", 86460)";
const std::string kRatingPage = "rateApp(\"\")";

class MainMenuTest : public SceneTest {
protected:
    MainMenuScene* layer() const {
        for (engine::Node* child : running()->getChildren())
            if (auto* scene = dynamic_cast<MainMenuScene*>(child)) return scene;
        return nullptr;
    }
    bool buttonsEnabled() const {
        engine::Menu* buttons = GameManager::sharedGameManager()->mainMenuButtons;
        return buttons && buttons->isEnabled();
    }
};

TEST_F(MainMenuTest, FirstLaunchSchedulesTheReminderAndShowsThePrivacyNoticeButNoRatingPage) {
    runScene(MainMenuScene::scene());
    advance(3);
    const auto calls = takeCalls();
    EXPECT_EQ(count(calls, "GASendScreenMeasure(\"Home Screen\")"), 1u);
    EXPECT_EQ(count(calls, kReminder), 1u);
    EXPECT_EQ(count(calls, kRatingPage), 0u);
    ASSERT_NE(layer(), nullptr);
    EXPECT_NE(layer()->privacyPopup, nullptr);
    EXPECT_NE(find("privacyPopup"), nullptr);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("isAfterFirstSession"));
    EXPECT_TRUE(buttonsEnabled()); // the privacy notice leaves the menu on
}

TEST_F(MainMenuTest, SecondLaunchOpensTheRatingPageOnceAfterOneAndAHalfSeconds) {
    markLaunchedBefore();
    acceptPrivacy();
    runScene(MainMenuScene::scene());
    advance(1.4);
    auto calls = takeCalls();
    EXPECT_EQ(count(calls, kRatingPage), 0u);
    EXPECT_EQ(count(calls, kReminder), 0u); // launched before and no bonus: no reminder
    EXPECT_EQ(find("privacyPopup"), nullptr);
    advance(0.2);
    calls = takeCalls();
    EXPECT_EQ(count(calls, event("Viral", "Auto", "Rate Us")), 1u);
    EXPECT_EQ(count(calls, kRatingPage), 1u);

    // Coming back to the main menu in the same run, and on a later launch: never again.
    runScene(MainMenuScene::scene());
    advance(2);
    newRun();
    runScene(MainMenuScene::scene());
    advance(2);
    EXPECT_EQ(count(takeCalls(), kRatingPage), 0u);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GameSessionCount"), 1);
}

TEST_F(MainMenuTest, ABonusLaunchShowsTheCongratulationAndKeepsTheMenuOffUntilOkay) {
    markLaunchedBefore();
    acceptPrivacy();
    makeBonusDue();
    runScene(MainMenuScene::scene());
    EXPECT_NE(find("dailyBonusMessage"), nullptr);
    EXPECT_FALSE(buttonsEnabled());
    advance(2);
    EXPECT_TRUE(tap("playButton"));
    advance(1);
    EXPECT_NE(layer(), nullptr) << "the menu is off under the message";
    auto calls = takeCalls();
    EXPECT_EQ(count(calls, kReminder), 1u);
    EXPECT_EQ(count(calls, kRatingPage), 0u) << "no rating page in a bonus run";
    EXPECT_EQ(DailyBonus::dailyLoginBouns()->unlockIndex, 1);

    ASSERT_TRUE(tap("okayButton"));
    advance(0.5);
    EXPECT_EQ(find("dailyBonusMessage"), nullptr);
    EXPECT_TRUE(buttonsEnabled());
    ASSERT_TRUE(tap("playButton"));
    advance(1);
    EXPECT_TRUE(runningHas<CharacterSelectionScene>());
    EXPECT_EQ(count(takeCalls(), event("Game_Play", "Button", "Play")), 1u);
}

TEST_F(MainMenuTest, OpeningClearsTheMakeupButKeepsTheCharacter) {
    GameManager* game = GameManager::sharedGameManager();
    game->player->selectedCustomer = game->customersData[1];
    game->player->selectedHair = game->hairData[2];
    game->player->selectedLipstick = game->lipsticksData[0];
    runScene(MainMenuScene::scene());
    EXPECT_EQ(game->player->selectedHair, nullptr);
    EXPECT_EQ(game->player->selectedLipstick, nullptr);
    EXPECT_EQ(game->player->selectedCustomer->itemName, "customer_2");
}

TEST_F(MainMenuTest, ButtonsCloseThePrivacyNoticeAndReachTheHost) {
    struct Case {
        const char* button;
        std::string call;
        std::string event;
    };
    const Case cases[] = {
        {"rateUsButton", kRatingPage, event("Game_Play", "Button", "Rate Us")},
        {"moreFunButton", "", event("Game_Play", "Button", "More Fun")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        runScene(MainMenuScene::scene());
        advance(0.5);
        ASSERT_NE(find("privacyPopup"), nullptr);
        takeCalls();
        ASSERT_TRUE(tap(c.button));
        advance(0.1);
        EXPECT_EQ(find("privacyPopup"), nullptr);
        const auto calls = takeCalls();
        EXPECT_EQ(count(calls, c.event), 1u);
        if (!c.call.empty()) {
            EXPECT_EQ(count(calls, c.call), 1u);
        }
    }
}

TEST_F(MainMenuTest, BackKeyClosesThePrivacyNoticeAndAsksBeforeQuitting) {
    runScene(MainMenuScene::scene());
    ASSERT_NE(find("privacyPopup"), nullptr);
    engine::KeypadDispatcher::getInstance()->dispatchKeyBack();
    engine::KeypadDispatcher::getInstance()->dispatchKeyBack(); // one dialog, not two
    advance(1);
    EXPECT_EQ(find("privacyPopup"), nullptr);
    ASSERT_NE(find("exitDialog"), nullptr);
    EXPECT_FALSE(buttonsEnabled());
    EXPECT_EQ(find("exitDialog")->getScale(), 1.0f);

    ASSERT_TRUE(tap("noButton"));
    advance(0.4);
    EXPECT_EQ(find("exitDialog"), nullptr);
    EXPECT_TRUE(buttonsEnabled());
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
}

TEST_F(MainMenuTest, TheDumpDescribesTheMenu) {
    runScene(MainMenuScene::scene());
    const std::string dump = GameStateDump::toJson();
    EXPECT_NE(dump.find("\"scene\":{"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"menuEnabled\":true"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"privacyPopupOpen\":true"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"menuExpanded\":false"), std::string::npos) << dump;
}

} // namespace
