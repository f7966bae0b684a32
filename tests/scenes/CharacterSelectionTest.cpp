/*
 * Drives the character selection screen on a clock that moves only through advance, and checks its
 * timers, its locked cards and its ways out. A test opens the screen, steps to a moment just
 * before or after something is due, taps nodes by name, and then reads the recorded calls, the
 * sounds or the scene's fields. The call and sound records are emptied by reading them, so each
 * check covers only what happened since the last read and the order of reads matters.
 */
#include "CharacterSelectionScene.h"
#include "GameManager.h"
#include "MainMenuScene.h"
#include "PlayBonusMessage.h"
#include "SceneFixture.h"
#include "SoapScene.h"
#include "input/KeypadDispatcher.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"

namespace {

const std::string kPrompt = "Sounds/Voices/Selct_a_Character.wav";

class CharacterSelectionTest : public SceneTest {
protected:
    // Returns null when the running scene has no such layer, so callers assert on the result
    // before they use it.
    CharacterSelectionScene* open() {
        runScene(CharacterSelectionScene::scene());
        return layer();
    }
    CharacterSelectionScene* layer() const {
        for (engine::Node* child : running()->getChildren())
            if (auto* scene = dynamic_cast<CharacterSelectionScene*>(child)) return scene;
        return nullptr;
    }
    // Takes the whole sound record, other sounds included. A second call therefore hears only what
    // was played after the first.
    bool heard(const std::string& path) {
        bool found = false;
        for (const auto& e : takeAudio())
            found = found || (e.op == engine::AudioOp::PlayEffect && e.path == path);
        return found;
    }
    // Looks only at direct children of the running scene. While the slide runs the facial layer is
    // not among them, so this turns true only once the slide is over.
    bool facialSceneOpen() const {
        for (engine::Node* child : running()->getChildren())
            if (dynamic_cast<SoapScene*>(child)) return true;
        return false;
    }
};

TEST_F(CharacterSelectionTest, CardsSlideInSwingAndTheBonusCharactersCarryLocks) {
    CharacterSelectionScene* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->cameraButton->isVisible());
    EXPECT_FALSE(scene->nextButton->isVisible());
    EXPECT_FALSE(scene->backButton->isVisible());
    EXPECT_EQ(find("lock_1"), nullptr);
    EXPECT_EQ(find("lock_2"), nullptr);
    EXPECT_NE(find("lock_3"), nullptr);
    EXPECT_NE(find("lock_4"), nullptr);
    advance(2.1);
    const struct {
        const char* card;
        float x, y;
    } ends[] = {{"character_1", 0.28f, 0.61f},
                {"character_2", 0.7f, 0.585f},
                {"character_3", 0.28f, 0.27f},
                {"character_4", 0.7f, 0.2553f}};
    for (const auto& end : ends) {
        engine::Node* card = find(end.card);
        ASSERT_NE(card, nullptr) << end.card;
        // The table holds fractions of a 768 by 1024 screen: character_1 must rest at 0.28 * 768 =
        // 215.04 across and 0.61 * 1024 = 624.64 up. The swing turns a card without moving it, so
        // the position can be compared this closely.
        EXPECT_NEAR(card->getPositionX(), end.x * 768, 0.01f) << end.card;
        EXPECT_NEAR(card->getPositionY(), end.y * 1024, 0.01f) << end.card;
        EXPECT_NE(card->getRotation(), 0.0f) << end.card << " swings";
    }
}

TEST_F(CharacterSelectionTest, PromptAtOneSecondAndTheInterstitialHalfASecondLater) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(count(takeCalls(), "GASendScreenMeasure(\"Character Selection\")"), 1u);
    // The steps add up to 0.95, 1.05, 1.45 and 1.55 s, which puts one check on each side of the
    // prompt at 1 s and of the interstitial at 1.5 s.
    advance(0.95);
    EXPECT_FALSE(heard(kPrompt));
    advance(0.1);
    EXPECT_TRUE(heard(kPrompt));
    advance(0.4);
    EXPECT_EQ(count(takeCalls(), "adMobPresentInterstaial()"), 0u);
    advance(0.1);
    EXPECT_EQ(count(takeCalls(), "adMobPresentInterstaial()"), 1u);
}

// A card tapped before the screen's timers come due: they fire during the 0.5 s slide to the
// facial scene, and a screen that has started to leave starts nothing and asks for no ad.
TEST_F(CharacterSelectionTest, TimersOfALeavingScreenStartNoPromptAndNoAd) {
    const struct {
        double tapAt;
        const char* due; // what comes due during the slide
    } cases[] = {{0.7, "the prompt at 1 s"}, {1.2, "the interstitial at 1.5 s"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.due);
        ASSERT_NE(open(), nullptr);
        advance(c.tapAt);
        // In the 1.2 s case the prompt has already played. Reading it here removes it from the
        // record, so the last check hears only what starts after the tap.
        const bool promptBefore = heard(kPrompt);
        takeCalls();
        ASSERT_TRUE(tap("character_1"));
        // Reaches 1.15 s in the first case and 1.65 s in the second, past the timer under test but
        // still inside the slide.
        advance(0.45);
        EXPECT_FALSE(facialSceneOpen()) << "still sliding";
        advance(1);
        EXPECT_TRUE(facialSceneOpen());
        EXPECT_EQ(count(takeCalls(), "adMobPresentInterstaial()"), 0u);
        EXPECT_FALSE(heard(kPrompt));
        EXPECT_EQ(promptBefore, c.tapAt > 1);
    }
}

TEST_F(CharacterSelectionTest, AnAvailableCardStoresTheCharacterAtOnceEvenWhileSliding) {
    ASSERT_NE(open(), nullptr);
    advance(0.2);
    ASSERT_TRUE(tap("character_2"));
    // Checked before time moves on, so the choice must be stored by the tap itself and not at the
    // end of the slide.
    EXPECT_EQ(GameManager::sharedGameManager()->player->selectedCustomer->itemName, "customer_2");
    EXPECT_EQ(count(takeCalls(), event("Engagement", "Button", "Character_2")), 1u);
    advance(0.6);
    EXPECT_TRUE(facialSceneOpen());
}

TEST_F(CharacterSelectionTest, ALockedCardShowsTheNoticeOnceAndStays) {
    CharacterSelectionScene* scene = open();
    ASSERT_NE(scene, nullptr);
    advance(2.1);
    ASSERT_TRUE(tap("character_3"));
    EXPECT_EQ(count(takeCalls(), event("Engagement", "Button", "Character_3")), 1u);
    EXPECT_TRUE(scene->bonusHintShown);
    ASSERT_NE(scene->bonusHint, nullptr);
    const float h = scene->bonusHint->picture->getContentSize().height;
    EXPECT_FLOAT_EQ(scene->bonusHint->getPositionY(), -h);
    advance(0.4);
    // The notice rises from -h to h / 2; with a picture 200 high that is from -200 to 100.
    EXPECT_NEAR(scene->bonusHint->getPositionY(), 0.5f * h, 0.01f);

    // Tapped again while it holds: the notice is not restarted.
    advance(0.6);
    // This tap comes 1.0 s after the first. Had it restarted the notice, the notice would hold
    // until about 3.4 s and the check at 2.45 s would fail.
    ASSERT_TRUE(tap("character_4"));
    advance(1.35); // 2.35 s after the first tap
    EXPECT_TRUE(scene->bonusHintShown);
    advance(0.1);
    EXPECT_FALSE(scene->bonusHintShown) << "slides out 2.4 s after the first tap";
    // Neither locked tap stored its character, so the selection is still the first one.
    EXPECT_EQ(GameManager::sharedGameManager()->player->selectedCustomer->itemName, "customer_1");
    EXPECT_FALSE(facialSceneOpen());

    // While it slides out a tap slides it in again.
    ASSERT_TRUE(tap("character_3"));
    EXPECT_TRUE(scene->bonusHintShown);
    advance(0.45);
    EXPECT_NEAR(scene->bonusHint->getPositionY(), 0.5f * h, 0.01f);
}

TEST_F(CharacterSelectionTest, TheBonusThatUnlocksTheThirdCharacterOpensHerCard) {
    markLaunchedBefore();
    acceptPrivacy();
    makeBonusDue(14); // customer_3 is the 15th entry of the queue
    runScene(MainMenuScene::scene());
    // Index 2 is customer_3. The lock is already gone when the menu has opened, before the bonus
    // message is answered.
    EXPECT_FALSE(GameManager::sharedGameManager()->customersData[2]->locked);
    ASSERT_TRUE(tap("okayButton"));
    advance(0.5);
    ASSERT_TRUE(tap("playButton"));
    advance(0.6);
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(find("lock_3"), nullptr);
    EXPECT_NE(find("lock_4"), nullptr);
    advance(2.1);
    ASSERT_TRUE(tap("character_3"));
    EXPECT_FALSE(layer()->bonusHintShown);
    EXPECT_EQ(GameManager::sharedGameManager()->player->selectedCustomer->itemName, "customer_3");
    advance(0.6);
    EXPECT_TRUE(facialSceneOpen());
}

TEST_F(CharacterSelectionTest, BackKeyReturnsToTheMainMenu) {
    ASSERT_NE(open(), nullptr);
    engine::KeypadDispatcher::getInstance()->dispatchKeyBack();
    advance(0.6);
    EXPECT_TRUE(runningHas<MainMenuScene>());
    // The key leaves directly, without raising a message box.
    EXPECT_TRUE(messageBoxes.empty());
}

} // namespace
