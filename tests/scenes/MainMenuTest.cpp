/*
 * Opens the main menu as a first, later or bonus launch and checks which popup comes up, whether
 * the menu buttons react, and which calls reach the host. A test sets the stored state first,
 * since what opens depends on it, then runs the scene, moves time on with advance and looks nodes
 * up by name. Host calls are read through takeCalls, which also empties the record, so a count
 * covers only what happened since the previous take. Waits are chosen around the scene's own
 * delays, so changing a delay there means changing the waits here.
 */
#include <jansson.h>

#include <cstdio>

#include "CharacterSelectionScene.h"
#include "DailyBonus.h"
#include "GameManager.h"
#include "MainMenuScene.h"
#include "SceneFixture.h"
#include "assets/TextureCache.h"
#include "core/Director.h"
#include "input/KeypadDispatcher.h"
#include "nodes/Menu.h"
#include "nodes/TransitionFade.h"
#include "platform/UserDefault.h"

namespace {

// Compared with the recorded host call, arguments included, so a change to the text or the number
// in the game has to be repeated here.
const std::string kReminder =
    "NN_setupLocalNotifications(\"Glamzy\", \"Collect your daily bonus NOW!\", 86460)";
const std::string kRatingPage = "rateApp(\"\")";

// Both helpers look their object up again at each call, because the tests replace the running
// scene and a kept pointer would go stale.
class MainMenuTest : public SceneTest {
protected:
    // Searches only the direct children of the running scene. Null means that another scene is
    // running, which the bonus test uses to tell that a tap did not leave the menu.
    MainMenuScene* layer() const {
        for (engine::Node* child : running()->getChildren())
            if (auto* scene = dynamic_cast<MainMenuScene*>(child)) return scene;
        return nullptr;
    }
    // False covers two cases: the menu is switched off, or GameManager holds no menu at all.
    bool buttonsEnabled() const {
        engine::Menu* buttons = GameManager::sharedGameManager()->mainMenuButtons;
        return buttons && buttons->isEnabled();
    }
};

TEST_F(MainMenuTest, FirstLaunchSchedulesTheReminderAndShowsThePrivacyNoticeButNoRatingPage) {
    runScene(MainMenuScene::scene());
    // Three seconds go well past the 1.5 at which a second launch opens the rating page, so a
    // count of zero means it was not going to open.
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

TEST_F(MainMenuTest, ThePrivacyNoticeIsBuiltWhileTheTransitionRunsAndOpensWhenItEnds) {
    // An empty scene runs first so that the transition has something to fade from.
    runScene(engine::Scene::create());
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const char* panel = "BrivoParentalControls/ppx_background.png";
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(0.5f, MainMenuScene::scene()));
    // 0.1 s falls inside the 0.5 s fade; the later 0.5 s brings the total to 0.6, just past its
    // end.
    advance(0.1);
    EXPECT_EQ(find("privacyPopup"), nullptr) << "not before the transition ends";
    // Its images made now are uploaded over the transition's frames, not in the one it opens.
    EXPECT_NE(cache->getTextureForKey(panel), nullptr);
    advance(0.5);
    ASSERT_NE(layer(), nullptr);
    EXPECT_NE(find("privacyPopup"), nullptr);
    EXPECT_EQ(layer()->privacyPopup, find("privacyPopup"));
}

TEST_F(MainMenuTest, SecondLaunchOpensTheRatingPageOnceAfterOneAndAHalfSeconds) {
    markLaunchedBefore();
    acceptPrivacy();
    runScene(MainMenuScene::scene());
    // The two waits bracket the delay: nothing at 1.4 s, the page at 1.6 s.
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
    // Nothing has been taken since the page opened, so this one count covers both the return in
    // the same run and the later launch.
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
    // The tap reports success even though the menu is off, so its result does not show that the
    // button acted; the scene still being there does.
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
    // Counts the second tap alone, as the calls up to the first were taken above.
    EXPECT_EQ(count(takeCalls(), event("Game_Play", "Button", "Play")), 1u);
}

// One popup at a time: with the notice not yet accepted, a bonus launch shows the congratulation
// alone and the privacy notice once it has closed.
TEST_F(MainMenuTest, ABonusLaunchShowsThePrivacyNoticeAfterTheCongratulation) {
    markLaunchedBefore();
    makeBonusDue();
    runScene(MainMenuScene::scene());
    advance(3);
    EXPECT_NE(find("dailyBonusMessage"), nullptr);
    EXPECT_EQ(find("privacyPopup"), nullptr);
    ASSERT_TRUE(tap("okayButton"));
    advance(0.5);
    EXPECT_EQ(find("dailyBonusMessage"), nullptr);
    EXPECT_NE(find("privacyPopup"), nullptr);
    EXPECT_TRUE(buttonsEnabled());
}

TEST_F(MainMenuTest, OpeningClearsTheMakeupButKeepsTheCharacter) {
    GameManager* game = GameManager::sharedGameManager();
    game->player->selectedCustomer = game->customersData[1];
    game->player->selectedHair = game->hairData[2];
    game->player->selectedLipstick = game->lipsticksData[0];
    runScene(MainMenuScene::scene());
    EXPECT_EQ(game->player->selectedHair, nullptr);
    EXPECT_EQ(game->player->selectedLipstick, nullptr);
    // The index starts at 0 and the names at 1, so customersData[1] is customer_2.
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
        // Closing the notice with a menu button does not accept it, so it is open again for the
        // second case.
        runScene(MainMenuScene::scene());
        advance(0.5);
        ASSERT_NE(find("privacyPopup"), nullptr);
        // Discards the calls made while opening, leaving only those of the tap.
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
    // One no must leave no dialog behind; a second one stacked by the double key press would still
    // be found here.
    EXPECT_EQ(find("exitDialog"), nullptr);
    EXPECT_TRUE(buttonsEnabled());
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
}

TEST_F(MainMenuTest, ThePrivacyNoticeOpensOnEveryVisitUntilAccepted) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        runScene(MainMenuScene::scene());
        advance(3);
        ASSERT_NE(find("privacyPopup"), nullptr);
    }
    ASSERT_TRUE(tap("acceptButton"));
    ASSERT_TRUE(tap("acceptButton")); // while it flies away
    advance(1.6);
    EXPECT_EQ(find("privacyPopup"), nullptr);
    // After acceptance openPrivacyPopup itself declines and returns null, yet the privacy button
    // further down still brings the notice up.
    EXPECT_EQ(layer()->openPrivacyPopup(), nullptr);
    EXPECT_EQ(layer()->privacyPopup, nullptr);

    runScene(MainMenuScene::scene());
    advance(3);
    EXPECT_EQ(find("privacyPopup"), nullptr) << "accepted: not again on its own";
    ASSERT_TRUE(tap("privacyButton"));
    advance(3);
    EXPECT_NE(find("privacyPopup"), nullptr) << "the privacy button still opens it";
}

TEST_F(MainMenuTest, TheBonusBoardHoldsTheMenuOffAndTheBackKeyWaitsForIt) {
    acceptPrivacy();
    runScene(MainMenuScene::scene());
    ASSERT_TRUE(tap("dailyBonusButton"));
    EXPECT_EQ(count(takeCalls(), event("Game_Play", "Button", "Daily_Bonus_Button")), 1u);
    ASSERT_NE(find("dailyBonusBoard"), nullptr);
    // Read before any time passes: the board starts at half size and has grown to full size a
    // second later.
    EXPECT_EQ(find("dailyBonusBoard")->getScale(), 0.5f);
    EXPECT_FALSE(buttonsEnabled());
    advance(1);
    EXPECT_FLOAT_EQ(find("dailyBonusBoard")->getScale(), 1.0f);

    // No exit dialog behind the board, which its no would answer by switching the menu on.
    engine::KeypadDispatcher::getInstance()->dispatchKeyBack();
    advance(1);
    EXPECT_EQ(find("exitDialog"), nullptr);
    EXPECT_FALSE(buttonsEnabled());

    ASSERT_TRUE(tap("closeButton"));
    advance(0.3);
    EXPECT_EQ(find("dailyBonusBoard"), nullptr);
    EXPECT_TRUE(buttonsEnabled());
    // The same key works again once the board has gone, so it was the board that held it back.
    engine::KeypadDispatcher::getInstance()->dispatchKeyBack();
    EXPECT_NE(find("exitDialog"), nullptr);
}

TEST_F(MainMenuTest, TheDumpDescribesTheMenu) {
    runScene(MainMenuScene::scene());
    json_error_t error;
    // json_loads returns a new reference, released at the end; the values from json_object_get are
    // borrowed and must not be released.
    json_t* state = json_loads(layer()->hostState().c_str(), 0, &error);
    ASSERT_NE(state, nullptr) << error.text;
    EXPECT_STREQ(json_string_value(json_object_get(state, "scene")), "MainMenuScene");
    // A missing key yields null, which is neither true nor false to jansson, so renaming a field
    // in the dump fails these loops.
    for (const char* yes : {"menuEnabled", "privacyPopupOpen"})
        EXPECT_TRUE(json_is_true(json_object_get(state, yes))) << yes;
    for (const char* no : {"menuExpanded", "bonusHintShown", "progressBarShown", "exitDialogOpen",
                           "dailyBonusBoardOpen", "dailyBonusMessageOpen"})
        EXPECT_TRUE(json_is_false(json_object_get(state, no))) << no;
    json_decref(state);
}

} // namespace

// A copy of the pack that lost an image (or holds a damaged one) still gives every button its
// place and its tap: the missing picture is drawn as a placeholder of its listed size.
TEST_F(MainMenuTest, AMissingImageKeepsEveryButtonInItsPlaceAndPlayable) {
    markLaunchedBefore();
    acceptPrivacy();
    const char* const buttons[] = {"playButton", "moreFunButton", "dailyBonusButton",
                                   "rateUsButton"};
    // A button that is not found still adds an empty box, so index i means the same button in both
    // layouts and in the failure message.
    const auto layout = [&] {
        std::vector<engine::Rect> boxes;
        for (const char* name : buttons) {
            engine::Node* button = find(name);
            boxes.push_back(button ? button->boundingBox() : engine::Rect());
        }
        return boxes;
    };
    runScene(MainMenuScene::scene());
    advance(2);
    const std::vector<engine::Rect> whole = layout();
    for (const char* image :
         {"0_MainMenuScene/menu_icon_play.png", "0_MainMenuScene/splash_background.png"}) {
        SCOPED_TRACE(image);
        const std::string file = packFile(image);
        // Until the file is renamed back, use only EXPECT checks: a failing ASSERT would leave the
        // test at once and the image missing for whatever runs next.
        ASSERT_EQ(std::rename(file.c_str(), (file + ".away").c_str()), 0);
        // Without this the picture would come from the cache and the missing file would go
        // unnoticed.
        engine::TextureCache::getInstance()->removeAllTextures();
        runScene(MainMenuScene::scene());
        advance(2);
        const std::vector<engine::Rect> damaged = layout();
        for (size_t i = 0; i < damaged.size(); ++i) {
            EXPECT_EQ(damaged[i].origin, whole[i].origin) << buttons[i];
            EXPECT_EQ(damaged[i].size, whole[i].size) << buttons[i];
        }
        EXPECT_TRUE(tap("playButton"));
        advance(1);
        EXPECT_TRUE(runningHas<CharacterSelectionScene>());
        ASSERT_EQ(std::rename((file + ".away").c_str(), file.c_str()), 0);
        // Drops what was cached while the file was away, so the next round loads the restored
        // image.
        engine::TextureCache::getInstance()->removeAllTextures();
    }
}
