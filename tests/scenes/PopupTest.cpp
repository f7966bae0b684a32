/*
 * Opens the exit dialog and the item popup on an otherwise empty scene and checks their layout,
 * their closing and what they tell their opener. The opener counts the callbacks and keeps the
 * last argument, so a double tap shows up as a second call. The two popups report at different
 * moments: the exit dialog calls back when its closing animation ends, the item popup at the tap,
 * before it flies away. The item popup also switches the button menu held by GameManager, so its
 * tests register a menu of their own there.
 */
#include "ExitDialog.h"
#include "GameManager.h"
#include "MainMenuScene.h"
#include "PopupLayer.h"
#include "SceneFixture.h"
#include "core/Director.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/ScrollView.h"
#include "support/PopupOpener.h"

namespace {

using Opener = testsupport::PopupOpener;

// Puts a bare layer on a new scene for the popups to sit on. The host is a plain pointer into that
// scene, so it is good while the scene lives.
class PopupTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        host = engine::Layer::create();
        scene->addChild(host);
        runScene(scene);
    }
    ExitDialog* openExitDialog() {
        ExitDialog* dialog = ExitDialog::create(&opener, popupCallback(&Opener::closed));
        // The tests look nodes up by name, so the dialog needs one before find can see it.
        dialog->setName("exitDialog");
        host->addChild(dialog);
        return dialog;
    }

    // The popups are given this object's address and call it when they close. As a member of the
    // fixture it is still there during TearDown.
    Opener opener;
    engine::Layer* host = nullptr;
};

TEST_F(PopupTest, ExitDialogPanelFollowsTheWindowWidth) {
    ExitDialog* dialog = openExitDialog();
    const engine::Node* panel = find("panel");
    ASSERT_NE(panel, nullptr);
    // Both sides come from the window's width, 768: 0.7 * 768 = 537.6 wide and 0.4 * 768 = 307.2
    // high. The height of 1024 plays no part.
    EXPECT_FLOAT_EQ(panel->getContentSize().width, 0.7f * 768);
    EXPECT_FLOAT_EQ(panel->getContentSize().height, 0.4f * 768);
    // No time has passed yet: the dialog starts fully transparent but already takes touches.
    EXPECT_EQ(dialog->getOpacity(), 0);
    EXPECT_TRUE(dialog->isTouchEnabled());
}

TEST_F(PopupTest, NoClosesOnceAndCallsTheOpenerBackAQuarterSecondLater) {
    openExitDialog();
    ASSERT_TRUE(tap("noButton"));
    ASSERT_TRUE(tap("noButton")); // during the closing animation
    // At 0.2 s the dialog is still there and silent; at 0.3 s it has called back and is gone.
    advance(0.2);
    EXPECT_EQ(opener.calls, 0);
    EXPECT_NE(find("exitDialog"), nullptr);
    advance(0.1);
    EXPECT_EQ(opener.calls, 1);
    EXPECT_EQ(opener.lastArgument, nullptr);
    EXPECT_EQ(find("exitDialog"), nullptr);
    // A second callback from the second tap would have come by now.
    advance(1);
    EXPECT_EQ(opener.calls, 1);
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
}

TEST_F(PopupTest, YesPausesTheMusicThenEndsTheGameWithoutCallingBack) {
    openExitDialog();
    // Drops the sounds made so far, so the record below starts at the Yes tap.
    takeAudio();
    ASSERT_TRUE(tap("yesButton"));
    ASSERT_TRUE(tap("noButton")); // too late: the dialog is already closing
    advance(0.2);
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
    advance(0.1);
    const auto audio = takeAudio();
    ASSERT_FALSE(audio.empty());
    // The pause has to be the last audio operation, with nothing started after it.
    EXPECT_EQ(audio.back().op, engine::AudioOp::PauseMusic);
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
    EXPECT_EQ(opener.calls, 0);
}

// Adds a menu to the host and registers it as the shared button menu, so the tests can watch the
// popup turn it off and on.
class ItemPopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        mainMenu = engine::Menu::create();
        host->addChild(mainMenu);
        GameManager::sharedGameManager()->mainMenuButtons = mainMenu;
    }
    void TearDown() override {
        // GameManager is shared between tests, so it must let go of this menu before the scene
        // that holds it is torn down.
        GameManager::sharedGameManager()->mainMenuButtons = nullptr;
        PopupTest::TearDown();
    }
    PopupLayer* openPopup(const std::vector<BaseItem*>& items) {
        PopupLayer* popup = PopupLayer::create(&opener, popupCallback(&Opener::closed), items);
        popup->setName("itemPopup");
        host->addChild(popup);
        // Lets the popup finish dropping in, since the tests read its position and tap its boxes
        // right after this.
        advance(0.8);
        return popup;
    }
    engine::Menu* mainMenu = nullptr;
};

TEST_F(ItemPopupTest, GridHasTwoColumnsWithLocksAndDropsIntoPlace) {
    GameManager* game = GameManager::sharedGameManager();
    PopupLayer* popup = openPopup({game->hairData[0], game->hairData[1], game->hairData[5]});
    EXPECT_FALSE(mainMenu->isEnabled());
    ASSERT_EQ(popup->itemButtons.size(), 3u);
    // With two columns, box 2 is in row 2 / 2 = 1 and column 2 % 2 = 0: below box 0 and at the
    // same x. Boxes 0 and 1 share the first row.
    EXPECT_EQ(popup->itemButtons[0]->getPositionY(), popup->itemButtons[1]->getPositionY());
    EXPECT_LT(popup->itemButtons[2]->getPositionY(), popup->itemButtons[0]->getPositionY());
    EXPECT_EQ(popup->itemButtons[2]->getPositionX(), popup->itemButtons[0]->getPositionX());
    EXPECT_EQ(popup->itemButtons[0]->getChildByName("lock"), nullptr);
    EXPECT_NE(popup->itemButtons[2]->getChildByName("lock"), nullptr);
    // The popup comes to rest at 1024 - 819.2 = 204.8.
    EXPECT_NEAR(popup->getPositionY(), 1024 - 0.8f * 1024, 0.01f);
}

// Taken off the stage and put back (a scene change carrying it), the popup keeps its one grid.
TEST_F(ItemPopupTest, ReEnteringKeepsTheGridItHas) {
    GameManager* game = GameManager::sharedGameManager();
    // The RefPtr keeps the popup alive while it has no parent; a plain pointer could be left
    // dangling by the removal.
    engine::RefPtr<PopupLayer> popup = openPopup({game->hairData[0], game->hairData[1]});
    popup->removeFromParent(false);
    host->addChild(popup);
    advance(0.8);
    EXPECT_EQ(popup->itemButtons.size(), 2u);
    engine::Node* grid = testsupport::findNamed(popup.get(), "itemMenu");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getChildrenCount(), 2u);
    EXPECT_EQ(grid->getParent()->getChildrenCount(), 1u) << "one item menu in the scroll view";
}

TEST_F(ItemPopupTest, ATapHandsTheItemOverOnceAndThePopupFliesAway) {
    GameManager* game = GameManager::sharedGameManager();
    PopupLayer* popup = openPopup({game->hairData[0], game->hairData[1]});
    // Taps on boxes outside the view are ignored, so the box has to be visible for the test to
    // mean anything.
    ASSERT_TRUE(popup->scrollView->isNodeVisible(popup->itemButtons[1]));
    ASSERT_TRUE(tap("itemButtons[1]"));
    // The menu is back on at the tap, while the popup is still on screen.
    EXPECT_TRUE(mainMenu->isEnabled());
    EXPECT_EQ(opener.calls, 1);
    EXPECT_EQ(opener.lastArgument, game->hairData[1].get());
    advance(0.3);
    // Neither result is checked: whether or not the buttons are still found in flight, the opener
    // must not be called again.
    tap("itemButtons[0]");
    tap("closeButton");
    EXPECT_EQ(opener.calls, 1);
    advance(1.3);
    EXPECT_EQ(find("itemPopup"), nullptr);
}

// The popup stays open, so the main menu's buttons stay off until it really closes.
TEST_F(ItemPopupTest, ABoxOutsideTheVisibleAreaDoesNothingAndTheMenuStaysOff) {
    GameManager* game = GameManager::sharedGameManager();
    std::vector<BaseItem*> items;
    for (const auto& item : game->lipsticksData)
        items.push_back(item);
    PopupLayer* popup = openPopup(items);
    engine::MenuItem* hidden = nullptr;
    for (const auto& button : popup->itemButtons)
        if (!popup->scrollView->isNodeVisible(button)) hidden = button;
    ASSERT_NE(hidden, nullptr) << "nine items do not fit the view";
    // Called directly, so that the callback itself has to turn the hidden box down, whatever the
    // touch handling would do first.
    popup->menuItemCallback(hidden);
    EXPECT_FALSE(mainMenu->isEnabled());
    EXPECT_EQ(opener.calls, 0);
    advance(2);
    EXPECT_NE(find("itemPopup"), nullptr);
    EXPECT_FALSE(mainMenu->isEnabled());

    EXPECT_TRUE(tap("closeButton"));
    EXPECT_TRUE(mainMenu->isEnabled());
}

} // namespace
