/*
 * Lets the player pick one of four character cards and hands the choice to SoapScene. init sets
 * the background first, then adds the buttons and cards that hang from it, and starts two delayed
 * jobs: a voice prompt after 1 s and an ad request after 1.5 s. Each card has its own tap method,
 * and all four lead to chooseCharacter, which either shows the daily bonus notice for a locked
 * character or stores the choice in the shared GameManager and moves on. Images for the next scene
 * are preloaded in two stages, on entry and when a card is pressed.
 */
#include "CharacterSelectionScene.h"

#include <string>

#include "ActionsManager.h"
#include "CharacterParts.h"
#include "GameManager.h"
#include "MainMenuScene.h"
#include "SoapScene.h"
#include "SoundManager.h"
#include "bridges/GoogleAnalyticsX.h"
#include "core/Actions.h"
#include "core/Director.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "nodes/TransitionMoveInR.h"

namespace {

// Where a card starts and lands (fractions of the background), how long it slides and how
// fast it swings.
struct CardLayout {
    float startX, startY, endX, endY, slide, swing;
};

// Row i belongs to card i + 1. On a background 1000 wide, card 1 starts at x 1500, off the right
// edge, and lands at 280 after 0.7 s, while card 2 comes from -1500 to 700. The lower pair takes 2
// s.
constexpr CardLayout kCards[4] = {
    {1.5f, 0.585f, 0.28f, 0.61f, 0.7f, 0.7f},
    {-1.5f, 0.585f, 0.7f, 0.585f, 0.7f, 0.5f},
    {1.5f, 0.25f, 0.28f, 0.27f, 2.0f, 0.7f},
    {-1.5f, 0.2553f, 0.7f, 0.2553f, 2.0f, 0.5f},
};

const char* const kBackgroundImage = "1_CharacterSelectionScene/bg_seletion.png";
const char* const kLockImage = "Grid/lock.png";

std::string cardImage(int card) {
    return "1_CharacterSelectionScene/skin_tone_" + std::to_string(card) + ".png";
}

// Takes the card number counted from 1. A card without an entry in the data counts as unlocked;
// card 0 would wrap to a huge index and fail the same bounds test.
bool isLocked(int card) {
    const auto& customers = GameManager::sharedGameManager()->customersData;
    const size_t index = static_cast<size_t>(card - 1);
    return index < customers.size() && customers[index]->locked;
}

} // namespace

CharacterSelectionScene* CharacterSelectionScene::create() {
    return createLayer<CharacterSelectionScene>();
}

engine::Scene* CharacterSelectionScene::scene() {
    return sceneWith<CharacterSelectionScene>();
}

// Has to be kept in step with what init and setButtons show, since a picture left out here is
// simply not decoded ahead.
std::vector<std::string> CharacterSelectionScene::images() {
    std::vector<std::string> images = chromeImages();
    images.push_back(kBackgroundImage);
    for (int card = 1; card <= 4; ++card)
        images.push_back(cardImage(card));
    images.push_back(kLockImage);
    images.push_back("CrossPromoX/star.png"); // the icon banner's
    return images;
}

bool CharacterSelectionScene::init() {
    // Returning false makes createLayer delete the layer and scene() return null, so the change to
    // this screen does not take place.
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Character Selection");
    setKeypadEnabled(true);
    SoundManager::sharedSoundManager()->playBackgroundMusic("Sounds/bgm_gameplay.wav");
    SoundManager::sharedSoundManager()->preloadEffects({SoundManager::kSelectACharacter});
    // Must come before the navigation buttons, cards and base buttons, which are all attached to
    // the background.
    setBackground(kBackgroundImage);
    setNavButtons(false);
    // The hidden back button still has a use: because it exists, the back key calls prevBtnPressed
    // and returns to the main menu instead of closing the game.
    backButton->setVisible(false);
    // Nothing new starts on a screen that has started to leave (a card tapped within the second).
    scheduleOnce(
        [this](float) {
            if (!isLeaving()) startupCallback();
        },
        1.0f, "startupCallback");
    setButtons();
    addBaseButtons();
    cameraButton->setVisible(false);
    // No card has been tapped yet, so no character is passed. Her own pictures follow when her
    // card is pressed.
    preload(SoapScene::images(nullptr));
    // The fade serves as a 1.5 s delay before the ad request. No test for leaving is needed in the
    // call-back, because requestInterstitial makes it.
    runAction(engine::Sequence::create({engine::FadeTo::create(1.5f, 255),
                                        engine::CallFunc::create([this] { AdsDelayCallback(); })}));
    return true;
}

void CharacterSelectionScene::setButtons() {
    const float W = sceneSize.width;
    const float H = sceneSize.height;
    // In the same order as kCards, so index i picks both the layout and the tap method of card i +
    // 1.
    void (CharacterSelectionScene::*taps[4])(engine::Ref*) = {
        &CharacterSelectionScene::character_1_CallBack,
        &CharacterSelectionScene::character_2_CallBack,
        &CharacterSelectionScene::character_3_CallBack,
        &CharacterSelectionScene::character_4_CallBack};
    std::vector<engine::MenuItem*> cards;
    for (int i = 0; i < 4; ++i) {
        const CardLayout& layout = kCards[i];
        const std::string number = std::to_string(i + 1);
        auto tap = taps[i];
        engine::MenuItem* card = makeButton(
            cardImage(i + 1), [this, tap](engine::Ref* sender) { (this->*tap)(sender); },
            "character_" + number);
        // The facial scene builds with the chosen character's images: decoding them from the
        // moment a finger goes down on her card takes them out of the frame that builds it.
        card->setSelectedCallback([i](engine::Ref*) {
            const auto& customers = GameManager::sharedGameManager()->customersData;
            if (static_cast<size_t>(i) < customers.size())
                preload(CharacterParts::images(*customers[static_cast<size_t>(i)]));
        });
        card->setPosition(layout.startX * W, layout.startY * H);
        card->runAction(
            engine::MoveTo::create(layout.slide, engine::Vec2(layout.endX * W, layout.endY * H)));
        // Slide and swing run side by side: one changes the position and the other the rotation,
        // so they do not disturb each other.
        card->runAction(ActionsManager::getRepeatingRotateAction(layout.swing, 5));
        // The same two cards that chooseCharacter can refuse. The lock picture is decided once,
        // when the cards are built, whereas a tap reads the locked flag afresh.
        if (i >= 2 && isLocked(i + 1)) {
            engine::Sprite* lock = engine::Sprite::create(kLockImage);
            lock->setName("lock_" + number);
            const engine::Size size = card->getContentSize();
            // In the card's own coordinates, near its lower right corner: (170, 60) on a card of
            // 200 by 300. As a child, the lock slides and swings with the card.
            lock->setPosition(0.85f * size.width, 0.2f * size.height);
            card->addChild(lock);
        }
        cards.push_back(card);
    }
    engine::Menu* menu = engine::Menu::create(cards);
    menu->setName("characterCards");
    menu->setPosition(0, 0);
    // Depth 1 keeps the cards above the background picture but below the menu column and the
    // navigation buttons.
    background->addChild(menu, 1);
}

void CharacterSelectionScene::character_1_CallBack(engine::Ref*) {
    chooseCharacter(1);
}

void CharacterSelectionScene::character_2_CallBack(engine::Ref*) {
    chooseCharacter(2);
}

void CharacterSelectionScene::character_3_CallBack(engine::Ref*) {
    chooseCharacter(3);
}

void CharacterSelectionScene::character_4_CallBack(engine::Ref*) {
    chooseCharacter(4);
}

void CharacterSelectionScene::chooseCharacter(int card) {
    // Sent before any check, so taps on locked cards are counted as well.
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "Character_" + std::to_string(card));
    GameManager* game = GameManager::sharedGameManager();
    const size_t index = static_cast<size_t>(card - 1);
    if (index >= game->customersData.size()) return;
    Customer* customer = game->customersData[index];
    // Only the two characters that come with the daily bonus can be locked.
    if (card >= 3 && customer->locked && customer->typeName == "Customer") {
        showPlayDailyBonusMessage();
        return;
    }
    // Stored before nextBtnPressed, which builds SoapScene at once; stored later, the choice would
    // come too late for that scene.
    if (game->player) game->player->selectedCustomer = customer;
    nextBtnPressed(nullptr);
}

// No visible next button leads here: chooseCharacter calls it once a card has been accepted.
void CharacterSelectionScene::nextBtnPressed(engine::Ref*) {
    transitionTo<engine::TransitionMoveInR>(SoapScene::scene());
    SoundManager::sharedSoundManager()->playButtonClick();
}

void CharacterSelectionScene::prevBtnPressed(engine::Ref*) {
    fadeTo(MainMenuScene::scene());
    SoundManager::sharedSoundManager()->playButtonClick();
}

void CharacterSelectionScene::startupCallback() {
    SoundManager::sharedSoundManager()->play_voices_Selct_a_Character();
}

void CharacterSelectionScene::AdsDelayCallback() {
    // If a parental gate is asking at this moment, the request waits and is dropped should the
    // player move on first.
    requestInterstitial("game_start");
}
